#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/ui/ScrollRect.h"
#include "game/ads/RewardedVideoListenrer.h"

#include <cstdint>
#include <string>
#include <vector>

class soundManagerGamePlay;

// The menu scene's controller: main menu, mode selection with the ferry-mode lock, the level list
// of the chosen mode with its unlocks, and the ways out to the ship selection or, through a
// rewarded video, straight into a locked level.
class Menus_Script_Handler : public engine::Component, public RewardedVideoListenrer {
public:
    engine::Ref<engine::SceneObject> main_menu_screen;
    engine::Ref<engine::SceneObject> modeSelection;
    engine::Ref<engine::SceneObject> level_selection;
    engine::Ref<engine::SceneObject> Setting;
    engine::Ref<engine::SceneObject> RateusDialoge;
    engine::Ref<engine::SceneObject> loadingScreenObject;
    engine::Ref<engine::SceneObject> LockMessageObj;
    engine::Ref<engine::SceneObject> ModeLock;
    engine::Ref<engine::SceneObject> CongratulationsMsg;
    std::vector<engine::Ref<engine::SceneObject>> LevelsParents;
    engine::Ref<engine::ScrollRect> ScrollerContent;
    std::vector<engine::Ref<engine::SceneObject>> level;
    engine::Ref<engine::SceneObject> Content;
    std::vector<engine::Ref<engine::SceneObject>> Positions;
    std::int32_t playerPrefUnlockValue = 0;
    std::int32_t levelno = 0;
    engine::Ref<soundManagerGamePlay> soundManagerGamePlayhandler;
    std::string privacyPolicyUrl;

    static constexpr int kShipSelectionScene = 3;
    static constexpr const char* kGameplayScene = "Level1";
    static constexpr double kLockMessageSeconds = 1.5;
    // The mode-0 counter above which the ferry mode opens: five levels unlocked.
    static constexpr std::int32_t kFerryUnlockAbove = 4;

    static void describe(engine::TypeBuilder<Menus_Script_Handler>& t);

    void onActivate() override;
    void onStart() override;

    void playButton();
    void SelectMode(std::int32_t index);
    void FerryModeLockMessage();
    void backButton();
    void BackToModeSlc();
    void SettingClicked();
    void SettingClickedOff();
    void ButtonTruckSelection();
    void PolicyButton();
    void rateUSButton();

    void level_selection_initaliztion();
    void levelCheck();
    void PlayLevel(std::int32_t levelNumber);
    void WatchVideoClicked(std::int32_t levelNumber);
    void RewardedVideoComplete() override;

private:
    engine::Task ShowLockMessage();
    void unlockFerryModeIfEarned();
    void openLevels(std::int32_t count);
    void scrollToFrontier(std::int32_t count);
    // Level buttons of the mode chosen last; `level` may hold more from a longer list.
    std::int32_t levelCount_ = 0;
};
