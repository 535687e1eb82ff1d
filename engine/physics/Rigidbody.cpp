/*
 * Gives game code a body's velocities, forces and sleep state, passing them to the Bullet body
 * that the physics world builds. The link says which world holds the body and whether it is built;
 * until then, velocities are kept in the link and forces are dropped. Calls that change motion go
 * through bulletBody(), which applies pending registrations first, while the const readers use
 * builtBody() and never cause a rebuild.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Scene.h"
#include "engine/physics/BodyTable.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

using bullet::toBt;
using bullet::toGlm;

Rigidbody::Rigidbody() = default;

// Only the settings are copied. The link and the listeners start empty, because a copied link
// would make two components claim the same record; the copy joins a world on its own activation,
// with zero velocity.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      centerOfMass(other.centerOfMass) {}

Rigidbody::~Rigidbody() {
    if (PhysicsWorld* w = link_.world()) w->forgetBody(*this);
}

void Rigidbody::onActivate() {
    PhysicsWorld::of(scene()).addBody(*this);
}

void Rigidbody::onDeactivate() {
    // Leaving uses the world stored in the link, not PhysicsWorld::of, which could name a
    // different world once the current scene has changed.
    if (PhysicsWorld* w = link_.world()) w->removeBody(*this);
}

void Rigidbody::onDestroy() {
    if (PhysicsWorld* w = link_.world()) w->removeBody(*this);
}

btRigidBody* Rigidbody::bulletBody() {
    // The sync may rebuild the body, so the link is read only afterwards.
    if (PhysicsWorld* w = link_.world()) w->syncStructure();
    return builtBody();
}

btRigidBody* Rigidbody::builtBody() const {
    return link_.built();
}

const std::vector<Collider*>& Rigidbody::colliders() const {
    // A shared empty list lets the method return a reference even when the body has no record.
    static const std::vector<Collider*> none;
    PhysicsWorld* w = link_.world();
    const BodyTable::BodyRecord* r = w ? w->bodyTable().find(*this) : nullptr;
    return r ? r->colliders : none;
}

void Rigidbody::addListener(PhysicsListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void Rigidbody::removeListener(PhysicsListener& listener) {
    std::erase(listeners_, &listener);
}

glm::vec3 Rigidbody::velocity() const {
    const btRigidBody* b = builtBody();
    return b ? toGlm(b->getLinearVelocity()) : link_.restVelocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    // Stored before bulletBody(), which may build the body now and start it with this velocity.
    link_.restVelocity_ = v;
    if (btRigidBody* b = bulletBody()) {
        b->setLinearVelocity(toBt(v));
        b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* b = builtBody();
    return b ? toGlm(b->getAngularVelocity()) : link_.restAngular_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    link_.restAngular_ = w;
    if (btRigidBody* b = bulletBody()) {
        b->setAngularVelocity(toBt(w));
        b->activate(true);
    }
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (const btRigidBody* b = builtBody()) return toGlm(b->getCenterOfMassPosition());
    return transform().transformPoint(centerOfMass);
}

glm::vec3 Rigidbody::pointVelocity(const glm::vec3& worldPoint) const {
    const btRigidBody* b = builtBody();
    // Before the body is built its spin is left out, so every point reports the linear velocity.
    if (!b) return link_.restVelocity_;
    // Bullet expects the offset from the centre of mass in world axes and adds the spin to the
    // linear velocity. With velocity (0, 0, 1), spin (0, 2, 0) and offset (3, 0, 0), the result is
    // (0, 0, -5).
    return toGlm(b->getVelocityInLocalPoint(toBt(worldPoint) - b->getCenterOfMassPosition()));
}

float Rigidbody::forceScale(ForceMode mode) const {
    // Bullet divides by the mass, so the modes that ignore mass multiply by it first: acceleration
    // 3 on mass 4 becomes force 12, which gives 3 again. A negative mass counts as 0.
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? std::max(mass, 0.0f) : 1.0f;
}

void Rigidbody::applyLinear(const glm::vec3& force, ForceMode mode, const glm::vec3* worldPoint) {
    if (isKinematic) return;
    btRigidBody* b = bulletBody();
    // Zero inverse mass means Bullet treats the body as immovable, so there is nothing to push.
    if (!b || b->getInvMass() == 0.0f) return;
    const btVector3 f = toBt(force * forceScale(mode));
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (!worldPoint) {
        if (instant)
            b->applyCentralImpulse(f);
        else
            b->applyCentralForce(f);
    } else {
        // The arm runs from the centre of mass to the point and adds spin: arm (2, 0, 0) with
        // force (0, 5, 0) gives torque (0, 0, 10).
        const btVector3 arm = toBt(*worldPoint) - b->getCenterOfMassPosition();
        if (instant)
            b->applyImpulse(f, arm);
        else
            b->applyForce(f, arm);
    }
    // Bullet does not move a sleeping body, so it has to be woken for the push to show.
    b->activate(true);
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    applyLinear(force, mode, nullptr);
}

void Rigidbody::addRelativeForce(const glm::vec3& force, ForceMode mode) {
    applyLinear(transform().rotation() * force, mode, nullptr);
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    applyLinear(force, mode, &worldPoint);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* b = bulletBody();
    if (!b || b->getInvMass() == 0.0f) return;
    btVector3 t = toBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Scaled by the inertia so the angular change is the same whatever the body's shape.
        const btVector3 inv = b->getInvInertiaDiagLocal();
        const btMatrix3x3& basis = b->getWorldTransform().getBasis();
        // A vector times the matrix applies its transpose, turning the torque from world axes into
        // the body's own, where the inertia is one number per axis.
        btVector3 local = t * basis;
        // Dividing by the inverse inertia multiplies by the inertia: 3 with an inverse of 0.5
        // becomes 6, which Bullet turns back into 3. An axis with inverse 0 cannot turn and gets
        // no torque.
        for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0.0f ? local[i] / inv[i] : 0.0f;
        t = basis * local;
    }
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
        b->applyTorqueImpulse(t);
    else
        b->applyTorque(t);
    b->activate(true);
}

void Rigidbody::addRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    addTorque(transform().rotation() * torque, mode);
}

void Rigidbody::addExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const glm::vec3 com = worldCenterOfMass();
    const glm::vec3 origin = centre - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 away = com - origin;
    // Distance is measured from the real centre, so upwardsModifier changes only the direction of
    // the push, not its strength.
    const float distance = glm::length(com - centre);
    if (radius > 0.0f && distance > radius) return;
    const float len = glm::length(away);
    // With the centre of mass on the origin there is no direction to take, so the push goes
    // straight up.
    away = len > 1e-6f ? away / len : glm::vec3(0.0f, 1.0f, 0.0f);
    // At distance 2 with radius 8 the factor is 0.75, so a force of 100 pushes with 75. A radius
    // of 0 or less means full force at any distance.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    addForce(away * (force * falloff), mode);
}

bool Rigidbody::isSleeping() const {
    const btRigidBody* b = builtBody();
    return b && !b->isActive();
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = bulletBody()) b->activate(true);
}

}  // namespace engine
