#pragma once

#include "app/autopilot/Aim.h"
#include "app/autopilot/DriveInput.h"

namespace autopilot {

// Drives a road vehicle (wheels or tracks) toward its aim: steers for the point, ahead or backing
// up, keeps to the speed allowed, slows for corners and for traffic, and comes to rest at a stop.
class RoadDriver {
public:
    struct Tuning {
        float braking = 2.5f;       // m/s^2 planned when slowing for a stop or a corner
        float reverseSpeed = 2.5f;  // m/s at most when backing up
        float steerGain = 2.0f;     // full lock at this many radians of error, inverted
        float stopRadius = 1.2f;    // m: close enough to rest
    };

    RoadDriver() = default;
    explicit RoadDriver(Tuning tuning) : tuning_(tuning) {}

    // `blocked`: something is in the way (traffic, an edge) where it is going; slow to a halt.
    DriveInput decide(const VehicleReading& vehicle, const Aim& aim, bool blocked) const;

private:
    DriveInput ahead(const VehicleReading& vehicle, const Aim& aim, bool blocked) const;
    DriveInput backing(const VehicleReading& vehicle, const Aim& aim, bool blocked) const;
    float allowedSpeed(const Aim& aim, float distance) const;

    Tuning tuning_;
};

}  // namespace autopilot
