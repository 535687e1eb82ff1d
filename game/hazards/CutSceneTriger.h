#pragma once

#include "engine/core/Component.h"

// The helicopter's landing zone: the player's helicopter entering it hides the controls, plays the
// landing cutscene and completes the level.
class CutSceneTriger : public engine::Component {
public:
    static constexpr double kHideDelay = 0.5;
    static constexpr double kCutSceneLength = 5.0;

    engine::Ref<engine::SceneObject> HeliControl;
    engine::Ref<engine::SceneObject> CutScene;
    engine::Ref<engine::SceneObject> Heli;
    engine::Ref<engine::SceneObject> GamePlayHandler;

    static void describe(engine::TypeBuilder<CutSceneTriger>& t);

    void onTriggerEnter(engine::Collider& other) override;

    engine::Task CutSceneHandler();
};
