/*
 * Adds a described radius to the common collider fields and overrides the two hooks that give the
 * sphere its solid shape and its overlap volume.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    static void describe(TypeBuilder<SphereCollider>& t) {
        t.name("SphereCollider").inherits<Collider>().field("radius", &SphereCollider::radius);
    }

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    OverlapVolume localVolume(const glm::vec3& scale) const override;
};

}  // namespace engine
