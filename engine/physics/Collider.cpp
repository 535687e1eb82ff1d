/*
 * Ties a collider's life cycle to its PhysicsWorld: activation registers it, deactivation and
 * destruction unregister it, and the destructor makes the world forget it, so no list there keeps
 * a dead pointer.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

Collider::Collider() = default;

// A copy takes only the settings; world, id, body and shapes start empty, so it registers for
// itself.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() {
    if (world_) world_->forgetCollider(*this);
}

void Collider::onActivate() { PhysicsWorld::of(scene()).addCollider(*this); }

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
    return localVolume(t.lossyScale()).transformed(t.position(), t.rotation());
}

void Collider::worldBounds(glm::vec3& min, glm::vec3& max) const { worldVolume().bounds(min, max); }

}  // namespace engine
