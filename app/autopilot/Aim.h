#pragma once

#include <glm/vec3.hpp>

namespace autopilot {

// Where a driver is sent this frame and how: the point, the speed allowed on the way, whether to
// back into it, and whether to come to rest there.
struct Aim {
    glm::vec3 point{0.0f};
    float speed = 8.0f;  // m/s
    bool reverse = false;
    bool stop = false;
    // Lower the speed ahead of this point to this, when it is a corner (m/s); speed when none.
    float cornerSpeed = 8.0f;
    float altitude = 0.0f;  // the helicopter's height above the ground; 0 for its own default
};

}  // namespace autopilot
