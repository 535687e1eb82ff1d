#pragma once

#include "app/autopilot/Aim.h"
#include "app/autopilot/DriveInput.h"

namespace autopilot {

// Steers a floating vehicle (the ship, the jet ski) on its stick: rudder toward the aim, ahead or
// astern thrust for the speed allowed; with no brakes, a stop is planned from farther out.
class ShipDriver {
public:
    struct Tuning {
        float braking = 3.0f;  // m/s^2 astern thrust is counted on for
        float steerGain = 2.5f;
        float stopRadius = 2.0f;
    };

    ShipDriver() = default;
    explicit ShipDriver(Tuning tuning) : tuning_(tuning) {}

    DriveInput decide(const VehicleReading& vehicle, const Aim& aim) const;

private:
    Tuning tuning_;
};

}  // namespace autopilot
