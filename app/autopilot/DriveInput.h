#pragma once

#include <glm/vec3.hpp>

namespace autopilot {

// What a driver reads of its vehicle this frame.
struct VehicleReading {
    glm::vec3 aim{0.0f};  // the aim point as the vehicle sees it (x right, z ahead)
    float speed = 0.0f;   // along its own forward axis, m/s (negative backing up)
};

// What a player's hands give a wheeled or floating vehicle: the stick or pedals and the handbrake.
struct DriveInput {
    float steer = 0.0f;    // -1 left .. 1 right
    float forward = 0.0f;  // -1 brake, then reverse .. 1 throttle
    bool handbrake = false;
};

}  // namespace autopilot
