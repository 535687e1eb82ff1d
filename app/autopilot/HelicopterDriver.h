#pragma once

#include "app/autopilot/Aim.h"

#include <glm/vec3.hpp>

namespace autopilot {

// Flies the helicopter on its control panel: climb to the cruising height, turn to the pad while
// hovering, fly to it and coast to a hover over it, then let it down into the landing zone.
// Forward flight below the helicopter's ceiling lifts it, so without a height of its own the route
// cruises just above the ceiling, where it flies level.
class HelicopterDriver {
public:
    struct Panel {
        bool up = false, down = false, turnLeft = false, turnRight = false;
        float stickX = 0.0f;  // sideways beyond 0.4 also turns it
        float stickY = 0.0f;  // forward above 0.6, back below -0.8
    };
    struct Reading {
        glm::vec3 aim{0.0f};       // the pad as the helicopter sees it (heading only)
        float y = 0.0f;            // its height in the world
        float padY = 0.0f;         // the pad's
        float ceiling = 60.0f;     // above this forward flight no longer lifts it
        glm::vec3 velocity{0.0f};  // along its own heading: x right, y up, z ahead
        float yawRate = 0.0f;      // radians a second, to the right
    };

    static constexpr float kOverPad = 4.0f;        // m: close enough to let down
    static constexpr float kLandingHeight = 4.0f;  // m above the pad the descent aims for

    Panel decide(const Reading& heli, const Aim& aim);
    // Forget the last flight (a new level).
    void reset() { descending_ = false; }

private:
    bool descending_ = false;
};

}  // namespace autopilot
