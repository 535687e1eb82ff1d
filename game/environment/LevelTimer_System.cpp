/*
 * Runs a sun cycle in two stages joined by one flag. Calling callDay_lightSystem starts a sequence
 * that waits out the delay and then sets limitTill_now; until that happens onFrame returns at
 * once. From then on, each frame changes the light's intensity by a fixed step and turns the sun
 * by an angle scaled to the frame time.
 */
#include "game/environment/LevelTimer_System.h"

#include "engine/core/Time.h"
#include "engine/graphics/Light.h"
#include "engine/math/Transform.h"

void LevelTimer_System::describe(engine::TypeBuilder<LevelTimer_System>& t) {
    using L = LevelTimer_System;
    t.name("LevelTimer_System")
        .field("directionalLight", &L::directionalLight)
        .field("directionalLight_Rotation_TimingLevel", &L::directionalLight_Rotation_TimingLevel)
        .field("dividingFactor", &L::dividingFactor)
        .field("factor_ForIntensity", &L::factor_ForIntensity)
        .field("limitTill_now", &L::limitTill_now)
        .field("toggle_sunlight", &L::toggle_sunlight)
        .op("callDay_lightSystem", &L::callDay_lightSystem);
}

void LevelTimer_System::callDay_lightSystem() {
    startSequence(levelTiming_System());
}

engine::Task LevelTimer_System::levelTiming_System() {
    co_await engine::wait::seconds(static_cast<double>(directionalLight_Rotation_TimingLevel));
    limitTill_now = true;
}

// The intensity is left unbounded; only a frame landing exactly on the top switches to dimming.
void LevelTimer_System::onFrame() {
    // The flag is also a published field, so a scene that stores it as true skips the delay.
    if (!limitTill_now) return;
    engine::Transform& sun = directionalLight->transform();
    engine::Light& light = directionalLight->require<engine::Light>();
    const float pitch = sun.eulerAngles().x;
    const bool brightening = pitch < 90.0f && !toggle_sunlight;
    light.intensity += brightening ? factor_ForIntensity : -factor_ForIntensity;
    // With dividingFactor 2, a frame of 0.02 s turns the sun by 0.01 degrees.
    sun.rotate({time().deltaTime() / dividingFactor, 0.0f, 0.0f});
    if (sun.eulerAngles().x == 90.0f) toggle_sunlight = true;
}
