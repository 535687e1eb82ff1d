#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// A collider's shape in world space for the trigger tests: an oriented box, or a segment swept by
// a radius (a sphere is a segment of zero length). Meshes are tested by their bounding box.
struct OverlapVolume {
    enum class Kind { Box, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};         // Box: its own axes in world axes, as columns
    glm::vec3 halfExtents{0.5f};  // Box
    glm::vec3 a{0.0f}, b{0.0f};   // Capsule segment ends
    float radius = 0.0f;          // Capsule

    static OverlapVolume box(const glm::vec3& center, const glm::quat& rotation,
                             const glm::vec3& halfExtents);
    static OverlapVolume capsule(const glm::vec3& a, const glm::vec3& b, float radius);

    // This volume moved by a rotation (as a quaternion or a rotation matrix), then a translation.
    OverlapVolume transformed(const glm::vec3& position, const glm::quat& rotation) const;
    OverlapVolume transformed(const glm::vec3& position, const glm::mat3& rotation) const;
    // The centre transformed() gives, alone.
    glm::vec3 transformedCenter(const glm::vec3& position, const glm::mat3& rotation) const;
    // The radius of a ball about the centre that holds the whole volume, however it turns.
    float reach() const;
    void bounds(glm::vec3& min, glm::vec3& max) const;
    bool overlaps(const OverlapVolume& other) const;
};

// Inline: the trigger pass places every moving collider with these each step.
inline glm::vec3 OverlapVolume::transformedCenter(const glm::vec3& position, const glm::mat3& r) const {
    if (kind == Kind::Box) return position + r * center;
    const glm::vec3 ta = position + r * a;
    return a == b ? ta : (ta + (position + r * b)) * 0.5f;
}

inline float OverlapVolume::reach() const {
    return kind == Kind::Box ? glm::length(halfExtents) : 0.5f * glm::length(b - a) + radius;
}

inline OverlapVolume OverlapVolume::transformed(const glm::vec3& position, const glm::mat3& r) const {
    OverlapVolume v = *this;
    if (kind == Kind::Box) {
        v.center = position + r * center;
        // A box in its body's own axes, the common case, takes the body's rotation as it is.
        v.axes = axes == glm::mat3(1.0f) ? r : r * axes;
    } else {
        v.a = position + r * a;
        v.b = a == b ? v.a : position + r * b;
        v.center = (v.a + v.b) * 0.5f;
    }
    return v;
}

inline void OverlapVolume::bounds(glm::vec3& min, glm::vec3& max) const {
    if (kind == Kind::Capsule) {
        min = glm::min(a, b) - glm::vec3(radius);
        max = glm::max(a, b) + glm::vec3(radius);
        return;
    }
    const glm::vec3 extent = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                             glm::abs(axes[2]) * halfExtents.z;
    min = center - extent;
    max = center + extent;
}

}  // namespace engine
