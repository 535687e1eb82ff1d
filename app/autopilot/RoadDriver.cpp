#include "app/autopilot/RoadDriver.h"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

constexpr float kSpeedGain = 0.6f;     // pedal per m/s of speed error
constexpr float kCruisePedal = 0.15f;  // what holding a speed takes on the flat
constexpr float kRestSpeed = 0.4f;     // m/s: below this a vehicle at its stop is at rest
constexpr float kCreep = 1.0f;         // m/s: slowest approach to a stop point

}  // namespace

float RoadDriver::allowedSpeed(const Aim& aim, float distance) const {
    float v = aim.speed;
    // Slow enough to stop, or to take the corner, by the time the point is reached.
    const float endSpeed = aim.stop ? 0.0f : aim.cornerSpeed;
    const float slack = aim.stop ? std::max(0.0f, distance - tuning_.stopRadius * 0.5f) : distance;
    v = std::min(v, std::sqrt(endSpeed * endSpeed + 2.0f * tuning_.braking * slack));
    if (aim.stop && distance > tuning_.stopRadius * 0.5f) v = std::max(v, std::min(kCreep, aim.speed));
    return v;
}

DriveInput RoadDriver::decide(const VehicleReading& vehicle, const Aim& aim, bool blocked) const {
    const float distance = std::hypot(vehicle.aim.x, vehicle.aim.z);
    DriveInput in;
    if (aim.stop && distance < tuning_.stopRadius) {
        // There: stop and hold, wheels straight.
        in.forward = std::fabs(vehicle.speed) > kRestSpeed ? (vehicle.speed > 0.0f ? -1.0f : 1.0f) : 0.0f;
        in.handbrake = std::fabs(vehicle.speed) <= kRestSpeed * 3.0f;
        if (in.handbrake) in.forward = 0.0f;
        return in;
    }
    return aim.reverse ? backing(vehicle, aim, blocked) : ahead(vehicle, aim, blocked);
}

DriveInput RoadDriver::ahead(const VehicleReading& vehicle, const Aim& aim, bool blocked) const {
    const float distance = std::hypot(vehicle.aim.x, vehicle.aim.z);
    const float bearing = std::atan2(vehicle.aim.x, vehicle.aim.z);
    DriveInput in;
    in.steer = std::clamp(bearing * tuning_.steerGain, -1.0f, 1.0f);
    float wanted = allowedSpeed(aim, distance);
    // Turning hard is done slowly.
    wanted *= std::clamp(std::cos(bearing), 0.3f, 1.0f);
    if (blocked) wanted = 0.0f;
    const float error = wanted - vehicle.speed;
    in.forward = std::clamp(error * kSpeedGain + (wanted > 0.0f ? kCruisePedal : 0.0f), -1.0f, 1.0f);
    // Back on the stick below walking pace would reverse: let the idle brake do it instead.
    if (in.forward < 0.0f && vehicle.speed < 1.2f) in.forward = 0.0f;
    if (blocked && std::fabs(vehicle.speed) < kRestSpeed) in = DriveInput{0.0f, 0.0f, true};
    return in;
}

DriveInput RoadDriver::backing(const VehicleReading& vehicle, const Aim& aim, bool blocked) const {
    const float distance = std::hypot(vehicle.aim.x, vehicle.aim.z);
    // Backing along a circle: the point behind and to the right takes right lock, as ahead.
    const float bearing = std::atan2(vehicle.aim.x, -vehicle.aim.z);
    DriveInput in;
    in.steer = std::clamp(bearing * tuning_.steerGain, -1.0f, 1.0f);
    const float wanted = -std::min(allowedSpeed(aim, distance), tuning_.reverseSpeed) *
                         std::clamp(std::cos(bearing), 0.4f, 1.0f);
    const float error = wanted - vehicle.speed;  // negative: more reverse
    in.forward = std::clamp(error * kSpeedGain - kCruisePedal, -1.0f, 1.0f);
    if (blocked) {
        // Something behind: ahead on the stick brakes while backing, then hold.
        in.forward = vehicle.speed < -1.0f ? 1.0f : 0.0f;
        in.handbrake = vehicle.speed >= -kRestSpeed;
        return in;
    }
    // Ahead on the stick while backing slowly would drive off forward.
    if (in.forward > 0.0f && vehicle.speed > -1.2f) in.forward = 0.0f;
    return in;
}

}  // namespace autopilot
