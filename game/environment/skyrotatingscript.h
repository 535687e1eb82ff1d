#pragma once

#include "engine/core/Component.h"

// Spins a sky dome slowly about its own z axis, in game time.
class skyrotatingscript : public engine::Component {
public:
    static void describe(engine::TypeBuilder<skyrotatingscript>& t);

    void onFrame() override;
};
