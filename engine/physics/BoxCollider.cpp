#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

namespace engine {

// A box of any size stays a box: contacts against it are exact, and rays (ClosestRay) are too.
std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
    return std::make_unique<btBoxShape>(bullet::toBt(glm::abs(size * scale) * 0.5f));
}

OverlapVolume BoxCollider::localVolume(const glm::vec3& scale) const {
    return OverlapVolume::box(center * scale, glm::quat(1, 0, 0, 0), size * scale * 0.5f);
}

}  // namespace engine
