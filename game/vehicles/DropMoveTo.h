#pragma once

#include "engine/core/Component.h"

// Pushes its object along its own forward axis at one unit per second of game time.
class DropMoveTo : public engine::Component {
public:
    static void describe(engine::TypeBuilder<DropMoveTo>& t);

    void onFrame() override;
};
