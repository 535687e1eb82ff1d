/*
 * Box collider whose size holds full edge lengths before scaling; makeShape() halves the scaled
 * size because Bullet's box takes half extents.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    static void describe(TypeBuilder<BoxCollider>& t) {
        t.name("BoxCollider").inherits<Collider>().field("size", &BoxCollider::size);
    }

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    OverlapVolume localVolume(const glm::vec3& scale) const override;
};

}  // namespace engine
