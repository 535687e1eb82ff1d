#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsLink.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsListener;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, over the step
    Acceleration,    // metres per second squared, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// A simulated body made of the colliders on its object and descendants (those not under another
// Rigidbody). The fields are applied before each physics step, so scene data and the runner may
// set them directly. A dynamic body's pose is written to its object after each step; a kinematic
// body ignores forces and follows its object's transform.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;
    glm::vec3 centerOfMass{0.0f};  // in the object's own axes

    static void describe(TypeBuilder<Rigidbody>& t) {
        t.name("Rigidbody")
            .field("mass", &Rigidbody::mass)
            .field("drag", &Rigidbody::drag)
            .field("angularDrag", &Rigidbody::angularDrag)
            .field("useGravity", &Rigidbody::useGravity)
            .field("isKinematic", &Rigidbody::isKinematic)
            .field("centerOfMass", &Rigidbody::centerOfMass)
            .op("wakeUp", &Rigidbody::wakeUp);
    }

    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    void setKinematic(bool on) { isKinematic = on; }

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const glm::vec3& w);
    // Velocity of the body at a world point.
    glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;
    glm::vec3 worldCenterOfMass() const;

    // Forces and torques; ignored while kinematic.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from the centre, falling off linearly to nothing at the radius; a body whose
    // centre of mass is beyond the radius is left alone. upwardsModifier lowers the apparent
    // centre by that much, lifting the push (0: straight away from the centre).
    void addExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    void wakeUp();
    // Bullet has put it to sleep: it rests and costs nothing until something wakes it.
    bool isSleeping() const;

    // The colliders this body is made of, in registration order.
    const std::vector<Collider*>& colliders() const;
    // Bullet's body, built on demand; nullptr while the component is inactive. Changes whenever
    // the body is rebuilt (colliders added or removed), which listeners hear of first.
    btRigidBody* bulletBody();
    std::uint32_t generation() const { return link_.generation(); }
    void addListener(PhysicsListener& listener);
    void removeListener(PhysicsListener& listener);

    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;

    // Its place in a physics world, which keeps its Bullet body and shapes.
    const BodyLink& physicsLink() const { return link_; }
    BodyLink& physicsLink() { return link_; }
    const std::vector<PhysicsListener*>& listeners() const { return listeners_; }

private:
    float forceScale(ForceMode mode) const;
    void applyLinear(const glm::vec3& force, ForceMode mode, const glm::vec3* worldPoint);

    // The Bullet body, looked up in its world's table; nullptr when it has none.
    btRigidBody* builtBody() const;

    BodyLink link_;
    std::vector<PhysicsListener*> listeners_;
};

}  // namespace engine
