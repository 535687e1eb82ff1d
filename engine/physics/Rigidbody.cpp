#include "engine/physics/Rigidbody.h"

#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

using bullet::toBt;
using bullet::toGlm;

Rigidbody::Rigidbody() = default;

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      centerOfMass(other.centerOfMass) {}

Rigidbody::~Rigidbody() {
    if (world_) world_->forgetBody(*this);
}

void Rigidbody::onActivate() { PhysicsWorld::of(scene()).addBody(*this); }

void Rigidbody::onDeactivate() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::onDestroy() {
    if (world_) world_->removeBody(*this);
}

btRigidBody* Rigidbody::bulletBody() {
    if (world_) world_->syncStructure();
    return body_.get();
}

void Rigidbody::addListener(PhysicsListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void Rigidbody::removeListener(PhysicsListener& listener) { std::erase(listeners_, &listener); }

glm::vec3 Rigidbody::velocity() const { return body_ ? toGlm(body_->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::setVelocity(const glm::vec3& v) {
    pendingVelocity_ = v;
    if (btRigidBody* b = bulletBody()) {
        b->setLinearVelocity(toBt(v));
        b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? toGlm(body_->getAngularVelocity()) : pendingAngular_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    pendingAngular_ = w;
    if (btRigidBody* b = bulletBody()) {
        b->setAngularVelocity(toBt(w));
        b->activate(true);
    }
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (body_) return toGlm(body_->getCenterOfMassPosition());
    return transform().transformPoint(centerOfMass);
}

glm::vec3 Rigidbody::pointVelocity(const glm::vec3& worldPoint) const {
    if (!body_) return pendingVelocity_;
    return toGlm(body_->getVelocityInLocalPoint(toBt(worldPoint) - body_->getCenterOfMassPosition()));
}

float Rigidbody::forceScale(ForceMode mode) const {
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? std::max(mass, 0.0f) : 1.0f;
}

void Rigidbody::applyLinear(const glm::vec3& force, ForceMode mode, const glm::vec3* worldPoint) {
    if (isKinematic) return;
    btRigidBody* b = bulletBody();
    if (!b || b->getInvMass() == 0.0f) return;
    const btVector3 f = toBt(force * forceScale(mode));
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (!worldPoint) {
        if (instant) b->applyCentralImpulse(f);
        else b->applyCentralForce(f);
    } else {
        const btVector3 arm = toBt(*worldPoint) - b->getCenterOfMassPosition();
        if (instant) b->applyImpulse(f, arm);
        else b->applyForce(f, arm);
    }
    b->activate(true);
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) { applyLinear(force, mode, nullptr); }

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
        btVector3 local = t * basis;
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
    const float distance = glm::length(com - centre);
    if (radius > 0.0f && distance > radius) return;
    const float len = glm::length(away);
    away = len > 1e-6f ? away / len : glm::vec3(0.0f, 1.0f, 0.0f);
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    addForce(away * (force * falloff), mode);
}

bool Rigidbody::isSleeping() const { return body_ && !body_->isActive(); }

void Rigidbody::wakeUp() {
    if (btRigidBody* b = bulletBody()) b->activate(true);
}

}  // namespace engine
