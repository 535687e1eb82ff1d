#pragma once

#include "engine/core/Component.h"

// The day-night cycle: once started and after its delay, the sun turns about its own x axis and
// its light brightens through one half-turn and dims through the other.
class LevelTimer_System : public engine::Component {
public:
    engine::Ref<engine::SceneObject> directionalLight;
    float directionalLight_Rotation_TimingLevel = 0.0f;  // seconds before the sun starts turning
    float dividingFactor = 1.0f;                         // seconds of frame time per degree
    float factor_ForIntensity = 0.0f;                    // per frame, not per second
    bool limitTill_now = false;
    bool toggle_sunlight = false;

    static void describe(engine::TypeBuilder<LevelTimer_System>& t);

    void callDay_lightSystem();
    engine::Task levelTiming_System();

    void onFrame() override;
};
