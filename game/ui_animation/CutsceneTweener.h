/*
 * Declares a camera loop that keeps its place in a public index and passes from shot to shot
 * through a tween completion and a coroutine.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "game/ui_animation/TransitionTween.h"

#include <cstdint>
#include <vector>

// Flies a camera through its shots in a loop and turns the sky slowly.
class CutsceneTweener : public engine::Component {
public:
    engine::Ref<engine::SceneObject> cameraObject;
    // Shots in playing order; at least one is needed, because activation reads the first.
    std::vector<TransitionTween> CameraTransform;
    // Set back to 0 on each activation, whatever value was authored.
    std::int32_t index = 0;

    static constexpr double kHoldSeconds = 1.0;
    static constexpr double kSkyDegreesPerSecond = 0.4;

    static void describe(engine::TypeBuilder<CutsceneTweener>& t);

    void onActivate() override;
    void onFrame() override;
    void ChangeCamera();

private:
    engine::Task NextCamera();
    void cutTo(const TransitionTween& shot);
};
