/*
 * Steers and throttles a vessel toward an aim given in its own frame, keeping no state between
 * calls. Bearing sets the rudder, distance and bearing set a wanted speed, and the speed error
 * sets the thrust.
 */
#include "app/autopilot/ShipDriver.h"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

constexpr float kSpeedGain = 0.5f;
constexpr float kHoldThrust = 0.2f;   // against the water's drag at a steady speed
constexpr float kSlowestTurn = 2.0f;  // m/s kept while swinging round, so the rudder bites

}  // namespace

DriveInput ShipDriver::decide(const VehicleReading& vehicle, const Aim& aim) const {
    const float distance = std::hypot(vehicle.aim.x, vehicle.aim.z);
    const float bearing = std::atan2(vehicle.aim.x, vehicle.aim.z);
    DriveInput in;
    if (aim.stop && distance < tuning_.stopRadius) {
        // Thrust against the motion, one unit per m/s: drifting ahead at 0.4 m/s gives -0.4.
        in.forward = std::clamp(-vehicle.speed * kSpeedGain * 2.0f, -1.0f, 1.0f);
        return in;
    }
    in.steer = std::clamp(bearing * tuning_.steerGain, -1.0f, 1.0f);
    const float endSpeed = aim.stop ? 0.0f : aim.cornerSpeed;
    const float slack = aim.stop ? std::max(0.0f, distance - tuning_.stopRadius * 0.5f) : distance;
    // The highest speed from which planned braking still reaches the end speed within the slack.
    float wanted = std::min(aim.speed, std::sqrt(endSpeed * endSpeed + 2.0f * tuning_.braking * slack));
    // A point abeam or behind brings this to zero; the next line restores some way for turning.
    wanted *= std::clamp(std::cos(bearing), 0.0f, 1.0f);
    if (std::fabs(bearing) > 0.3f) wanted = std::max(wanted, std::min(kSlowestTurn, aim.speed));
    const float error = wanted - vehicle.speed;
    // At the wanted speed only the hold thrust is left; 1 m/s too slow gives 0.7.
    in.forward = std::clamp(error * kSpeedGain + (wanted > 0.0f ? kHoldThrust : 0.0f), -1.0f, 1.0f);
    return in;
}

}  // namespace autopilot
