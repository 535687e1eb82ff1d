#include "app/autopilot/HelicopterDriver.h"

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

constexpr float kAbovePad = 1.5f;           // m above the ceiling it cruises at, by default
constexpr float kClimbGain = 0.5f;          // wanted climb rate per metre of height error
constexpr float kMaxClimb = 8.0f;           // m/s up at most
constexpr float kMaxSink = 4.0f;            // m/s down at most
constexpr float kClimbBand = 0.7f;          // m/s either side of the wanted rate left alone
constexpr float kYawLead = 0.8f;            // s of turning counted on after letting go
constexpr float kHeadingTolerance = 0.02f;  // radians
constexpr float kAligned = 0.12f;           // radians: pointing at the pad
constexpr float kCoast = 0.3f;              // m/s per metre: coasting on the drag stops it at the pad
constexpr float kTopSpeed = 18.0f;          // m/s
constexpr float kHoldOff = 2.0f;            // m beyond the pad's reach where the descent pauses
constexpr float kNoTurn = 6.0f;             // m: this near the pad, the heading no longer matters

}  // namespace

HelicopterDriver::Panel HelicopterDriver::decide(const Reading& heli, const Aim& aim) {
    const float distance = std::hypot(heli.aim.x, heli.aim.z);
    const float bearing = std::atan2(heli.aim.x, heli.aim.z);
    const float across = std::hypot(heli.velocity.x, heli.velocity.z);
    if (!descending_ && distance < kOverPad && across < 1.5f) descending_ = true;
    // Drifted off the pad on the way down: hold the height and come back over it.
    const bool lettingDown = descending_ && distance < kOverPad + kHoldOff;

    Panel p;
    const float cruiseY = aim.altitude > 0.0f ? heli.padY + aim.altitude : heli.ceiling + kAbovePad;
    const float targetY = lettingDown ? heli.padY + kLandingHeight : cruiseY;
    const float wantClimb = descending_ && !lettingDown
                                ? 0.0f
                                : std::clamp((targetY - heli.y) * kClimbGain, -kMaxSink, kMaxClimb);
    p.up = heli.velocity.y < wantClimb - kClimbBand;
    p.down = heli.velocity.y > wantClimb + kClimbBand;
    if (lettingDown) return p;

    // Turn in the hover, counting the swing it already has.
    const float swing = bearing - heli.yawRate * kYawLead;
    if (distance > kNoTurn && std::fabs(swing) > kHeadingTolerance) {
        p.turnRight = swing > 0.0f;
        p.turnLeft = !p.turnRight;
        p.stickX = p.turnRight ? 1.0f : -1.0f;
    }
    // Forward only once high enough and pointing at the pad; then no faster than it can coast to it.
    const bool high = descending_ || heli.y > std::min(cruiseY, heli.ceiling) - 3.0f;
    const bool aligned =
        distance < kNoTurn || std::fabs(bearing) < (across > 3.0f ? kAligned * 2.0f : kAligned);
    const float wanted = high && aligned ? std::min(kTopSpeed, distance * kCoast) : 0.0f;
    if (heli.velocity.z < wanted - 0.5f) p.stickY = 1.0f;
    if (heli.velocity.z > wanted + 0.5f) p.stickY = -1.0f;
    return p;
}

}  // namespace autopilot
