#pragma once

#include "app/autopilot/Aim.h"

#include <glm/vec3.hpp>

namespace autopilot {

// Flies the helicopter on its control panel: climb to the cruising height, turn to the pad, fly
// to it, slow down over it and let it down.
class HelicopterDriver {
public:
    struct Panel {
        bool up = false, down = false, turnLeft = false, turnRight = false;
        float stickY = 0.0f;  // forward above 0.6, back below -0.8
    };
    struct Reading {
        glm::vec3 aim{0.0f};       // the pad as the helicopter sees it
        float height = 0.0f;       // above the pad
        glm::vec3 velocity{0.0f};  // in the helicopter's own axes
        float climbRate = 0.0f;    // m/s up
    };

    static constexpr float kDefaultAltitude = 15.0f;
    static constexpr float kOverPad = 3.0f;  // m: close enough to let down

    Panel decide(const Reading& heli, const Aim& aim) const;
};

}  // namespace autopilot
