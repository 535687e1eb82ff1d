#include "game/menus/Menus_Script_Handler.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsController.h"
#include "game/audio/soundManagerGamePlay.h"
#include "game/menus/Services.h"
#include "game/state/GameConstants.h"
#include "game/state/Keys.h"

#include <algorithm>

void Menus_Script_Handler::describe(engine::TypeBuilder<Menus_Script_Handler>& t) {
    using M = Menus_Script_Handler;
    t.name("Menus_Script_Handler")
        .field("main_menu_screen", &M::main_menu_screen)
        .field("modeSelection", &M::modeSelection)
        .field("level_selection", &M::level_selection)
        .field("Setting", &M::Setting)
        .field("RateusDialoge", &M::RateusDialoge)
        .field("loadingScreenObject", &M::loadingScreenObject)
        .field("LockMessageObj", &M::LockMessageObj)
        .field("ModeLock", &M::ModeLock)
        .field("CongratulationsMsg", &M::CongratulationsMsg)
        .field("LevelsParents", &M::LevelsParents)
        .field("ScrollerContent", &M::ScrollerContent)
        .field("level", &M::level)
        .field("Content", &M::Content)
        .field("Positions", &M::Positions)
        .field("playerPrefUnlockValue", &M::playerPrefUnlockValue)
        .field("levelno", &M::levelno)
        .field("soundManagerGamePlayhandler", &M::soundManagerGamePlayhandler)
        .field("privacyPolicyUrl", &M::privacyPolicyUrl)
        .op("playButton", &M::playButton)
        .op("SelectMode", &M::SelectMode)
        .op("FerryModeLockMessage", &M::FerryModeLockMessage)
        .op("backButton", &M::backButton)
        .op("BackToModeSlc", &M::BackToModeSlc)
        .op("SettingClicked", &M::SettingClicked)
        .op("SettingClickedOff", &M::SettingClickedOff)
        .op("ButtonTruckSelection", &M::ButtonTruckSelection)
        .op("PolicyButton", &M::PolicyButton)
        .op("rateUSButton", &M::rateUSButton)
        .op("level_selection_initaliztion", &M::level_selection_initaliztion)
        .op("levelCheck", &M::levelCheck)
        .op("PlayLevel", &M::PlayLevel)
        .op("WatchVideoClicked", &M::WatchVideoClicked)
        .op("RewardedVideoComplete", &M::RewardedVideoComplete);
}

// A level played through a rewarded video ends once the player is back here.
void Menus_Script_Handler::onActivate() {
    time().setTimeScale(1.0f);
    GameConstants::isWatchVideoPlayLevel = false;
}

void Menus_Script_Handler::onStart() {
    engine::PersistentStore& store = services::store(*this);
    if (store.getInt(Keys::kGpMm, 0) == 1) store.deleteKey(Keys::kGpMm);
    if (GameConstants::GameJustStarted) GameConstants::GameJustStarted = false;
    soundManagerGamePlayhandler->PlayMainMenuMusic();
    unlockFerryModeIfEarned();
}

// Evaluated only at the menu's start, so a mode earned in play opens on the next visit.
void Menus_Script_Handler::unlockFerryModeIfEarned() {
    engine::PersistentStore& store = services::store(*this);
    if (store.getInt(Keys::unlockedLevel(0), 1) > kFerryUnlockAbove &&
        store.getInt(Keys::kFerryUnlocked, 0) == 0)
        store.setInt(Keys::kFerryUnlocked, 1);
    if (store.getInt(Keys::kFerryUnlocked, 0) != 1) return;
    ModeLock->setActive(false);
    if (store.getInt(Keys::kModeUnlockedOnce, 0) == 0) {
        CongratulationsMsg->setActive(true);
        store.setInt(Keys::kModeUnlockedOnce, 1);
    }
}

void Menus_Script_Handler::playButton() {
    soundManagerGamePlayhandler->playButtonClickedSound();
    soundManagerGamePlayhandler->StopMainMenuMusic();
    soundManagerGamePlayhandler->PlaySelectionScreenMusic();
    main_menu_screen->setActive(false);
    modeSelection->setActive(true);
}

void Menus_Script_Handler::SelectMode(std::int32_t index) {
    // Checked before anything is written, so a bad binding leaves the mode as it was.
    if (index < 0 || static_cast<std::size_t>(index) >= LevelsParents.size()) {
        log().warn("Menus_Script_Handler: there is no mode {}", index);
        return;
    }
    services::store(*this).setInt(Keys::kSelectedMode, index);
    GameConstants::ModeId = index;
    engine::SceneObject& root = *engine::at(LevelsParents, index);
    root.setActive(true);
    ScrollerContent->setContent(&root.require<engine::RectTransform>());
    engine::SceneObject& buttons = services::childAt(root, 0);
    levelCount_ = static_cast<std::int32_t>(buttons.childCount());
    if (level.size() < buttons.childCount()) level.resize(buttons.childCount());
    for (std::size_t i = 0; i < buttons.childCount(); ++i) level[i] = buttons.child(i);
    modeSelection->setActive(false);
    level_selection->setActive(true);
    level_selection_initaliztion();
}

void Menus_Script_Handler::FerryModeLockMessage() {
    startSequence(ShowLockMessage());
}

// Each press runs its own; an earlier one may hide a later press's message early.
engine::Task Menus_Script_Handler::ShowLockMessage() {
    LockMessageObj->setActive(true);
    co_await engine::wait::realSeconds(kLockMessageSeconds);
    LockMessageObj->setActive(false);
}

void Menus_Script_Handler::backButton() {
    soundManagerGamePlayhandler->playButtonClickedSound();
    soundManagerGamePlayhandler->PlayMainMenuMusic();
    soundManagerGamePlayhandler->StopSelectionScreenMusic();
    main_menu_screen->setActive(true);
    modeSelection->setActive(false);
}

void Menus_Script_Handler::BackToModeSlc() {
    soundManagerGamePlayhandler->playButtonClickedSound();
    soundManagerGamePlayhandler->PlayMainMenuMusic();
    soundManagerGamePlayhandler->StopSelectionScreenMusic();
    modeSelection->setActive(true);
    level_selection->setActive(false);
    for (const auto& root : LevelsParents) root->setActive(false);
}

void Menus_Script_Handler::SettingClicked() {
    soundManagerGamePlayhandler->playButtonClickedSound();
    Setting->setActive(true);
}

void Menus_Script_Handler::SettingClickedOff() {
    soundManagerGamePlayhandler->playButtonClickedSound();
    Setting->setActive(false);
}

// Stops the music source itself, not through the manager, so the helicopter sound plays on.
void Menus_Script_Handler::ButtonTruckSelection() {
    soundManagerGamePlayhandler->playButtonClickedSound();
    soundManagerGamePlayhandler->MainMenuMusic->stop();
    soundManagerGamePlayhandler->PlaySelectionScreenMusic();
    level_selection->setActive(false);
}

void Menus_Script_Handler::PolicyButton() {
    services::device(*this).openUrl(privacyPolicyUrl);
}

void Menus_Script_Handler::rateUSButton() {
    RateusDialoge->setActive(true);
}

void Menus_Script_Handler::level_selection_initaliztion() {
    time().setTimeScale(1.0f);
    levelCheck();
}

void Menus_Script_Handler::levelCheck() {
    playerPrefUnlockValue = services::store(*this).getInt(Keys::unlockedLevel(GameConstants::ModeId), 1);
    if (playerPrefUnlockValue < 1) return;
    openLevels(playerPrefUnlockValue);
    scrollToFrontier(playerPrefUnlockValue);
}

// A counter past the last button (the last level completed) opens them all. Buttons past the
// counter keep the locked look the scene gives them; nothing ever locks one again.
void Menus_Script_Handler::openLevels(std::int32_t count) {
    const std::int32_t open =
        std::min(count, levelCount_ > 0 ? levelCount_ : static_cast<std::int32_t>(level.size()));
    for (std::int32_t i = 0; i < open; ++i) {
        engine::SceneObject& button = *engine::at(level, i);
        button.require<engine::Button>().setInteractable(true);
        services::childAt(button, 0).require<engine::Image>().setEnabled(false);
        engine::SceneObject& mark = services::childAt(button, 1);
        mark.require<engine::Image>().setEnabled(false);
        // A mark may carry the level's watch-video button and its label; an open level has no use
        // for them.
        if (auto* watch = mark.getComponent<engine::Button>()) watch->setEnabled(false);
        for (std::size_t c = 0; c < mark.childCount(); ++c) services::childAt(mark, c).setActive(false);
    }
}

namespace {

// UI elements sit in canvas space, which their Transform does not move; others in the world.
glm::vec3 placeOf(const engine::SceneObject& o) {
    if (const auto* rect = o.getComponent<engine::RectTransform>())
        return glm::vec3(rect->positionInCanvas(), 0.0f);
    return o.transform().position();
}

void placeAt(engine::SceneObject& o, const glm::vec3& p) {
    if (auto* rect = o.getComponent<engine::RectTransform>()) {
        rect->setPositionInCanvas(glm::vec2(p));
        return;
    }
    o.transform().setPosition(p);
}

}  // namespace

// Past the last marker the list rests on the last one.
void Menus_Script_Handler::scrollToFrontier(std::int32_t count) {
    if (Positions.empty()) return;
    const std::size_t marker = std::min(static_cast<std::size_t>(count), Positions.size()) - 1;
    const glm::vec3 at = placeOf(*Content);
    placeAt(*Content, {placeOf(*engine::at(Positions, marker)).x, at.y, at.z});
}

void Menus_Script_Handler::PlayLevel(std::int32_t levelNumber) {
    if (levelNumber < 1 || (levelCount_ > 0 && levelNumber > levelCount_)) {
        log().warn("Menus_Script_Handler: there is no level {} in this list", levelNumber);
        return;
    }
    soundManagerGamePlayhandler->playButtonClickedSound();
    loadingScreenObject->setActive(true);
    services::store(*this).setInt(Keys::kSelectedLevel, levelNumber);
    engine().scenes().load(kShipSelectionScene);
}

// Without a ready video nothing shows here; the controller asks for one and the player may retry.
void Menus_Script_Handler::WatchVideoClicked(std::int32_t levelNumber) {
    soundManagerGamePlayhandler->playButtonClickedSound();
    levelno = levelNumber;
    AdsController::AdUtility->ShowRewardedAd(this);
}

// The counter stays: the locked level is played once, with the stored ship and truck.
void Menus_Script_Handler::RewardedVideoComplete() {
    GameConstants::isWatchVideoPlayLevel = true;
    loadingScreenObject->setActive(true);
    services::store(*this).setInt(Keys::kSelectedLevel, levelno);
    engine().scenes().loadInBackground(kGameplayScene);
}
