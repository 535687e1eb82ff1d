#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class VehicleKind {
    Wheeled,  // steered front wheels
    Tracked,  // turns by driving its sides at different rates
    Water,    // floats in trigger volumes tagged with its waterTag and is pushed by thrust
};

// Positions are in the vehicle object's own axes (+Z forward, +X right, +Y up), in metres.
struct WheelDefinition {
    glm::vec3 position{0.0f};  // suspension mount; the wheel hangs below it
    float radius = 0.5f;
    bool steer = false;
    bool drive = true;
    bool handbrake = false;
};

// A vehicle as data (content/vehicles, read by VehicleDefinitions): body, wheels, suspension, drive.
// Torques are totals at the wheels (N m), stiffness is per unit of body mass (Bullet's convention),
// angles are degrees, speeds m/s.
struct VehicleDefinition {
    std::string name;
    VehicleKind kind = VehicleKind::Wheeled;
    float mass = 1500.0f;
    glm::vec3 centerOfMass{0.0f, -0.3f, 0.0f};
    glm::vec3 chassisSize{2.0f, 1.2f, 4.5f};
    glm::vec3 chassisCenter{0.0f};
    std::vector<WheelDefinition> wheels;

    float suspensionStiffness = 30.0f;
    float suspensionDamping = 4.0f;      // while extending
    float suspensionCompression = 3.0f;  // while compressing
    float suspensionRestLength = 0.35f;
    float maxSuspensionTravel = 0.3f;
    float frictionSlip = 2.5f;
    float rollInfluence = 0.1f;

    float engineTorque = 4000.0f;
    float brakeTorque = 6000.0f;
    float handbrakeTorque = 8000.0f;
    float maxSteerAngle = 30.0f;
    float maxSpeed = 30.0f;
    float drag = 0.05f;
    float angularDrag = 0.2f;

    // Water vehicles
    float thrust = 0.0f;      // N at full throttle
    float turnTorque = 0.0f;  // N m at full steering
    float floatDepth = 0.4f;  // depth at which buoyancy carries the whole weight
    std::string waterTag;     // the tag of the trigger volumes it floats in; empty: none

    // Towing: this vehicle's hitch, and the trailer it pulls (whose own hitchPoint is its kingpin).
    glm::vec3 hitchPoint{0.0f};
    std::shared_ptr<const VehicleDefinition> trailer;
};

}  // namespace engine
