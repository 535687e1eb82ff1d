/*
 * Builds the solid Bullet sphere and the matching trigger volume, both with the same scaled
 * radius.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/BulletMath.h"

#include <algorithm>

namespace engine {

namespace {
float largest(const glm::vec3& s) {
    // Scale (1, -3, 2) gives 3, since a sphere cannot stretch per axis.
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(std::abs(radius) * largest(scale));
}

OverlapVolume SphereCollider::localVolume(const glm::vec3& scale) const {
    const glm::vec3 c = center * scale;
    // A capsule whose ends coincide is a sphere.
    return OverlapVolume::capsule(c, c, std::abs(radius) * largest(scale));
}

}  // namespace engine
