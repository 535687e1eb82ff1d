#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/SkidMarks.h"
#include "engine/vehicle/VehicleDefinition.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class btRaycastVehicle;
class btRigidBody;
class btTypedConstraint;
class btVehicleRaycaster;

namespace engine {

class PhysicsWorld;
class Rigidbody;
class WheelCollider;

// Drives a road vehicle on Bullet's raycast vehicle, or a water vehicle by buoyancy and thrust.
// The game or the input layer sets the inputs; the definition (built-in by name, or set in code)
// gives mass, wheels, suspension and drive. Wheels are the WheelCollider children; when there are
// none, they are made from the definition, each drawn as a copy of `wheelLook` (WheelVisual). The Rigidbody
// on the same object takes its mass, centre of mass and drag from the definition.
class VehicleController : public Component, public PhysicsListener {
public:
    std::string definition = "truck";
    float throttle = 0.0f;       // -1 reverse .. 1 full ahead
    float brake = 0.0f;          // 0 .. 1
    float steering = 0.0f;       // -1 left .. 1 right (toward +X)
    float handbrake = 0.0f;      // 0 .. 1
    Ref<SkidMarks> skidMarks;    // empty: the scene's first SkidMarks
    Ref<SceneObject> trailer;    // a towed object with its own VehicleController
    Ref<SceneObject> wheelLook;  // drawn for a radius of 1; empty: a plain tyre

    static void describe(TypeBuilder<VehicleController>& t) {
        t.name("VehicleController")
            .field("definition", &VehicleController::definition)
            .field("throttle", &VehicleController::throttle)
            .field("brake", &VehicleController::brake)
            .field("steering", &VehicleController::steering)
            .field("handbrake", &VehicleController::handbrake)
            .field("skidMarks", &VehicleController::skidMarks)
            .field("trailer", &VehicleController::trailer)
            .field("wheelLook", &VehicleController::wheelLook)
            .op("resetVehicle", &VehicleController::resetVehicle);
    }

    VehicleController();
    VehicleController(const VehicleController& other);
    ~VehicleController() override;

    // The definition in use: the one set in code, else the built-in named by `definition`.
    const VehicleDefinition& activeDefinition() const;
    void setDefinition(VehicleDefinition d);

    // Clears the roll, keeps pitch and heading, lifts the vehicle 1 unit along world up and stops
    // it. A kinematic vehicle is left alone.
    void resetVehicle();

    // Speed along the vehicle's own +Z, m/s.
    float forwardSpeed() const;
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }
    // Inside a "Water" volume at the last physics step.
    bool inWater() const { return wet_; }

    void onStart() override;
    void onPhysicsStep() override;
    void onDeactivate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;

    void bodyLost(Rigidbody& body) override;
    void afterStep(float seconds) override;

private:
    void setUp();
    void applyDefinitionToBody();
    void collectWheels();
    bool wheelLost() const;
    bool ensureVehicle();
    void addRaycastVehicle(PhysicsWorld& world, btRigidBody& chassis);
    void buildHitch();
    void dropVehicle();
    void drive(float seconds);
    void driveOnWater();
    void updateWheels(float seconds);

    std::optional<VehicleDefinition> custom_;
    Ref<Rigidbody> body_;
    PhysicsWorld* world_ = nullptr;  // where the vehicle and hitch were added
    std::vector<WheelCollider*> wheels_;
    std::vector<Ref<WheelCollider>> wheelRefs_;  // the same wheels, to notice one destroyed
    std::vector<Ref<WheelCollider>> claimed_;    // wheels that report through this controller
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::unique_ptr<btTypedConstraint> hitch_;
    Ref<Rigidbody> hitchedTo_;
    bool setUp_ = false;
    bool listening_ = false;  // hears the world's steps and its body's loss
    // Reported by Water volumes since the last step; a volume that goes away reports nothing,
    // so counting enters and exits would leave a vehicle afloat on water that is gone.
    bool wet_ = false;
    float waterSurface_ = 0.0f;
};

}  // namespace engine
