#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

// The ship selection: the chosen mode's ships one at a time on a turntable that idles round and
// follows horizontal drags, arrows to step through them, their stat bars, and the choice stored
// for gameplay's livery.
class HorseSelectionScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> ShipsParent;
    std::vector<engine::Ref<engine::SceneObject>> Ships;
    engine::Ref<engine::SceneObject> leftButton;
    engine::Ref<engine::SceneObject> rightButton;
    std::vector<engine::Ref<engine::SceneObject>> barPowerSave;
    std::vector<engine::Ref<engine::SceneObject>> barSpeed;
    std::int32_t selectedHorseNum = 1;
    engine::Ref<engine::SceneObject> Camera;
    float cameraRotateSpeed = 2.75f;
    float x = 0.0f;  // degrees turned per frame
    engine::Ref<engine::AudioSource> ButtonClick;
    engine::Ref<engine::SceneObject> NotEnoughCoin;
    std::int32_t modeId = 0;

    static constexpr int kNextScene = 2;
    static constexpr int kMenuScene = 1;
    static constexpr float kDragClamp = 2.0f;
    static constexpr float kDragFollow = 2.4f;
    static constexpr float kIdleFollow = 5.0f;
    static constexpr float kIdleShare = 0.01f;

    static void describe(engine::TypeBuilder<HorseSelectionScript>& t);

    void onCreate() override;
    void onFrame() override;

    void RightNavButton_OnClick();
    void LeftNavButton_OnClick();
    void SelectHorse();
    void BackButton();
    void BackButtonClick();

private:
    void showSelected();
    std::int32_t shipCount() const { return static_cast<std::int32_t>(Ships.size()); }
};
