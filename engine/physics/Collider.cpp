#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

Collider::Collider() = default;

Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() {
    if (world_) world_->forgetCollider(*this);
}

void Collider::onActivate() { scene().system<PhysicsWorld>().addCollider(*this); }

void Collider::onDeactivate() {
    if (world_) world_->removeCollider(*this);
}

void Collider::onDestroy() {
    if (world_) world_->removeCollider(*this);
}

void Collider::refresh() {
    if (world_) world_->colliderChanged(*this);
}

OverlapVolume Collider::worldVolume() const {
    const Transform& t = object().transform();
    OverlapVolume v = localVolume(t.lossyScale());
    const glm::vec3 p = t.position();
    const glm::quat r = t.rotation();
    if (v.kind == OverlapVolume::Kind::Box) {
        v.center = p + r * v.center;
        v.rotation = r * v.rotation;
    } else {
        v.a = p + r * v.a;
        v.b = p + r * v.b;
        v.center = (v.a + v.b) * 0.5f;
    }
    return v;
}

void Collider::worldBounds(glm::vec3& min, glm::vec3& max) const { worldVolume().bounds(min, max); }

}  // namespace engine
