#pragma once

#include "engine/core/Component.h"

// Spins its object about the vertical while holding it tipped up. The step is per frame, so the
// speed follows the frame rate and a paused game does not stop it.
class rotatingyaxis : public engine::Component {
public:
    float x = 0.0f;  // current yaw in degrees; grows without bound

    static void describe(engine::TypeBuilder<rotatingyaxis>& t);

    void onFrame() override;
};
