#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

// Position, rotation and scale of a scene object relative to its parent. Left-handed, Y up:
// +X right, +Y up, +Z forward. Euler angles are degrees, applied Z, then X, then Y.
// World values are derived from the parent chain on demand, so reparenting needs no bookkeeping.
class Transform {
public:
    Transform() = default;
    Transform(const Transform&) = default;
    // Taking another's values is a change like any setter's.
    Transform& operator=(const Transform& other) {
        if (this == &other) {
            ++changes_;
            return *this;
        }
        const std::uint64_t changes = (changes_ > other.changes_ ? changes_ : other.changes_) + 1;
        parent_ = other.parent_;
        localPosition_ = other.localPosition_;
        localRotation_ = other.localRotation_;
        localScale_ = other.localScale_;
        changes_ = changes;
        return *this;
    }

    const Transform* parent() const { return parent_; }
    // Keeps the local values (the world pose follows the new parent).
    void setParentRaw(const Transform* parent) {
        parent_ = parent;
        ++changes_;
    }

    // Counts every call that sets a local value or the parent, whether or not the value differs: a
    // world pose follows from the counts up its chain, so while none moved it holds to the bit.
    std::uint64_t changes() const { return changes_; }

    // Local values
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        ++changes_;
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        ++changes_;
    }

    // World values
    glm::vec3 position() const;
    void setPosition(const glm::vec3& worldPosition);
    glm::quat rotation() const;
    void setRotation(const glm::quat& worldRotation);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;

    glm::vec3 forward() const;  // own +Z in world space
    glm::vec3 right() const;    // own +X
    glm::vec3 up() const;       // own +Y

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

    enum class Space { Self, World };
    // Moves by the offset given in own axes (Self) or world axes.
    void translate(const glm::vec3& offset, Space space = Space::Self);
    // Turns by Euler degrees about own axes (Self) or world axes.
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    // Points +Z at the target with the given world up.
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

private:
    const Transform* parent_ = nullptr;
    std::uint64_t changes_ = 0;  // next to parent_: a walk up the chain reads both in one line
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
