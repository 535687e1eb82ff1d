#pragma once

#include "engine/core/Component.h"
#include "game/ui_animation/SweepSettings.h"

// A highlight strip sweeping across a button by its anchored position.
class btnShine : public engine::Component, public SweepSettings {
public:
    static void describe(engine::TypeBuilder<btnShine>& t);

    void onActivate() override;
};
