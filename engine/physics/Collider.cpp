/*
 * Ties a collision shape to the physics world of its scene. Activation registers the collider with
 * that world; the other notifications go through link_ and do nothing while it names no world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/BodyTable.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

Collider::Collider() = default;

// link_ is left out, so a copy starts with a default link instead of sharing the source's place in
// a world.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() {
    if (PhysicsWorld* w = link_.world()) w->forgetCollider(*this);
}

void Collider::onActivate() {
    PhysicsWorld::of(scene()).addCollider(*this);
}

void Collider::onDeactivate() {
    if (PhysicsWorld* w = link_.world()) w->removeCollider(*this);
}

void Collider::onDestroy() {
    if (PhysicsWorld* w = link_.world()) w->removeCollider(*this);
}

void Collider::refresh() {
    if (PhysicsWorld* w = link_.world()) w->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    PhysicsWorld* w = link_.world();
    // Both a missing world and a missing record end in nullptr.
    const BodyTable::ColliderRecord* r = w ? w->bodyTable().find(*this) : nullptr;
    return r ? r->body : nullptr;
}

OverlapVolume Collider::worldVolume() const {
    const Transform& t = object().transform();
    return localVolume(t.lossyScale()).transformed(t.position(), t.rotation());
}

void Collider::worldBounds(glm::vec3& min, glm::vec3& max) const {
    worldVolume().bounds(min, max);
}

}  // namespace engine
