#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/TriangleMeshes.h"

#include <algorithm>

namespace engine {

namespace {
// Static boxes longer than this become triangle meshes: Bullet's convex tests lose precision with
// size, enough to float a vehicle's wheels above a large ground box.
constexpr float kLargeStaticBox = 20.0f;
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
    const glm::vec3 extents = glm::abs(size * scale);
    if (!attachedRigidbody() && std::max({extents.x, extents.y, extents.z}) > kLargeStaticBox) {
        std::vector<glm::vec3> v;
        std::vector<int> i;
        boxTriangles(glm::vec3(0.0f), extents * 0.5f, v, i);
        return makeTriangleMesh(v, i, glm::vec3(1.0f));
    }
    return std::make_unique<btBoxShape>(bullet::toBt(glm::abs(size * scale) * 0.5f));
}

OverlapVolume BoxCollider::localVolume(const glm::vec3& scale) const {
    return OverlapVolume::box(center * scale, glm::quat(1, 0, 0, 0), size * scale * 0.5f);
}

}  // namespace engine
