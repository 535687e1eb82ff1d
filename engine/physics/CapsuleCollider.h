/*
 * Holds a capsule's radius, height and axis, describes them as named fields on top of Collider's
 * own, and overrides the hooks that give Collider its Bullet shape and overlap volume.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one of the object's own axes; height includes the two caps.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float radius = 0.5f;
    // At the defaults, 2.0 less two caps of 0.5 leaves a straight middle of 1.0.
    float height = 2.0f;
    Axis direction = Axis::Y;

    static const EnumInfo* axisInfo() {
        // The numbers repeat the Axis enumerators, so the two lists must change together.
        static const EnumInfo info{{{"X", 0}, {"Y", 1}, {"Z", 2}}};
        return &info;
    }
    static void describe(TypeBuilder<CapsuleCollider>& t) {
        t.name("CapsuleCollider")
            .inherits<Collider>()
            .field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("direction", &CapsuleCollider::direction, axisInfo());
    }

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    OverlapVolume localVolume(const glm::vec3& scale) const override;

private:
    void scaled(const glm::vec3& scale, float& radius, float& halfSegment) const;
};

}  // namespace engine
