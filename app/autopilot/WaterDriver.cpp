#include "app/autopilot/WaterDriver.h"

#include <cmath>

namespace autopilot {

namespace {

constexpr float kTurnOnly = 0.6f;  // radians: beyond this, turn before moving on

}  // namespace

glm::vec2 WaterDriver::decide(const VehicleReading& vehicle, const Aim& aim) const {
    const float distance = std::hypot(vehicle.aim.x, vehicle.aim.z);
    if (aim.stop && distance < kStopRadius) return {0.0f, 0.0f};
    const bool behind = aim.reverse;
    const float bearing =
        behind ? std::atan2(vehicle.aim.x, -vehicle.aim.z) : std::atan2(vehicle.aim.x, vehicle.aim.z);
    glm::vec2 stick{0.0f};
    // Backing, the stern swings the other way from the bow.
    const float side = behind ? -1.0f : 1.0f;
    if (std::fabs(bearing) > kAheadAngle) stick.x = (bearing > 0.0f ? 1.0f : -1.0f) * side;
    if (std::fabs(bearing) < kTurnOnly) stick.y = behind ? -1.0f : 1.0f;
    return stick;
}

}  // namespace autopilot
