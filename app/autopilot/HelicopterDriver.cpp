#include "app/autopilot/HelicopterDriver.h"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

constexpr float kHeadingTolerance = 0.15f;  // radians
constexpr float kHeightBand = 2.0f;         // m either side of the cruising height
constexpr float kApproachSpeed = 0.35f;     // m/s of forward speed allowed per metre of distance
constexpr float kMaxSink = 3.0f;            // m/s let down at most

}  // namespace

HelicopterDriver::Panel HelicopterDriver::decide(const Reading& heli, const Aim& aim) const {
    const float altitude = aim.altitude > 0.0f ? aim.altitude : kDefaultAltitude;
    const float distance = std::hypot(heli.aim.x, heli.aim.z);
    const float bearing = std::atan2(heli.aim.x, heli.aim.z);
    Panel p;
    if (distance < kOverPad && std::hypot(heli.velocity.x, heli.velocity.z) < 2.0f) {
        // Over the pad: down, gently.
        p.down = heli.climbRate > -kMaxSink;
        p.up = heli.climbRate < -kMaxSink;
        if (heli.velocity.z > 0.5f) p.stickY = -1.0f;
        return p;
    }
    const bool low = heli.height < altitude - kHeightBand;
    const bool high = heli.height > altitude + kHeightBand;
    p.up = low && heli.climbRate < 4.0f;
    p.down = high && heli.climbRate > -2.0f;
    if (heli.height < std::min(altitude * 0.5f, 5.0f)) return p;  // clear of the ground first
    if (std::fabs(bearing) > kHeadingTolerance) {
        p.turnRight = bearing > 0.0f;
        p.turnLeft = bearing < 0.0f;
    }
    const float wanted = std::fabs(bearing) < 0.5f ? std::min(15.0f, distance * kApproachSpeed) : 0.0f;
    if (heli.velocity.z < wanted - 0.5f) p.stickY = 1.0f;
    if (heli.velocity.z > wanted + 1.5f) p.stickY = -1.0f;
    return p;
}

}  // namespace autopilot
