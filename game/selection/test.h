#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardedVideoListenrer.h"

#include <cstdint>
#include <vector>

class soundManagerGamePlay;

// The truck selection: three trucks to browse, the locked ones bought with XP, XP earned by a
// rewarded video, and the chosen truck stored before the gameplay scene loads.
class test : public engine::Component, public RewardedVideoListenrer {
public:
    std::vector<engine::Ref<engine::SceneObject>> totalobjects;
    std::vector<std::int32_t> xps;
    std::int32_t truckNo = 0;
    engine::Ref<engine::SceneObject> left;   // the next-truck arrow
    engine::Ref<engine::SceneObject> right;  // the previous-truck arrow
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Text> XPText;
    engine::Ref<engine::SceneObject> Lockeddialoge;
    engine::Ref<engine::Text> buyText;
    engine::Ref<engine::SceneObject> selectButton;
    bool isWatchVideoClicked = false;
    engine::Ref<engine::SceneObject> Loading;
    engine::Ref<engine::SceneObject> truckselection;
    engine::Ref<engine::SceneObject> mainMenu;
    engine::Ref<soundManagerGamePlay> soundManagerGamePlayHandler;

    static constexpr const char* kGameplayScene = "Level1";
    static constexpr std::int32_t kLastTruck = 2;
    static constexpr std::int32_t kVideoReward = 300;
    static constexpr float kLoadingSeconds = 3.0f;

    static void describe(engine::TypeBuilder<test>& t);

    void onCreate() override;

    void OnNextButton();
    void OnBackButton();
    void BuyButtonClicked();
    void WatchVideoClicked();
    void RewardedVideoComplete() override;
    void SelectButton();
    void BackButton();
    void LoadingDeactive();
    void ButtonsActive();
    void CheckTruck(std::int32_t n);

private:
    engine::Task ChangeSequence();
    void setArrowsInteractable(bool next, bool previous);
    void showXp(const char* lead);
};
