#pragma once

#include "engine/core/Component.h"
#include "game/ui_animation/SweepSettings.h"

// A flat pulse of the local scale; z is pinned to 0 on purpose (flat UI art).
class ScaleTween : public engine::Component, public SweepSettings {
public:
    static void describe(engine::TypeBuilder<ScaleTween>& t);

    void onActivate() override;
};
