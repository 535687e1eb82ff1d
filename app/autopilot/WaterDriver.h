#pragma once

#include "app/autopilot/Aim.h"
#include "app/autopilot/DriveInput.h"

#include <glm/vec2.hpp>

namespace autopilot {

// Steers the harbour submarine on its on-screen stick, which counts only a firm push: turn until
// the aim is ahead, then forward; at a stop, let go.
class WaterDriver {
public:
    static constexpr float kStopRadius = 2.0f;
    static constexpr float kAheadAngle = 0.12f;  // radians: close enough to straight ahead

    // The stick's deflection: x turns, y drives.
    glm::vec2 decide(const VehicleReading& vehicle, const Aim& aim) const;
};

}  // namespace autopilot
