/*
 * Runs one level from start to outcome. onCreate picks the mode's levels and switches on the
 * selected one, onStart fetches its vehicle, and confirming the objective releases the vehicle and
 * starts the countdown. After that, frame checks and button operations lead to pause, completion
 * or failure. The outcomes share one flag, so only the first counts. Progress lives in the
 * persistent store, while selectedLevel_Prefs and modeId are copies taken in onCreate that most
 * level lookups rely on.
 */
#include "game/gameplay/Gameplay_Script_Handler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/CustomAnalytics.h"
#include "game/audio/soundManagerGamePlay.h"
#include "game/gameplay/LevelOutcome.h"
#include "game/gameplay/PauseFlow.h"
#include "game/gameplay/ShipLivery.h"
#include "game/state/GameConstants.h"
#include "game/state/Keys.h"
#include "game/state/LevelCountdown.h"
#include "game/state/Names.h"
#include "game/state/PlayedLevel.h"

#include <string>

// The operation strings are what callers use to reach these methods by name, as the delayed
// Drive_CameraGet call does, so renaming a method means checking its string too.
void Gameplay_Script_Handler::describe(engine::TypeBuilder<Gameplay_Script_Handler>& t) {
    using G = Gameplay_Script_Handler;
    t.name("Gameplay_Script_Handler")
        .inherits<GameplayControl>()
        .field("skyboxrotation", &G::skyboxrotation)
        .field("objective_dailoug", &G::objective_dailoug)
        .field("gp_1", &G::gp_1)
        .field("gp_2", &G::gp_2)
        .field("gp_3", &G::gp_3)
        .field("gp_4", &G::gp_4)
        .field("pause_dailoug", &G::pause_dailoug)
        .field("level_fail", &G::level_fail)
        .field("level_complete", &G::level_complete)
        .field("totalLevels", &G::totalLevels)
        .field("LevelsParent", &G::LevelsParent)
        .field("level_complete_or_fail_event", &G::level_complete_or_fail_event)
        .field("level_complete_test", &G::level_complete_test)
        .field("level_fail_test", &G::level_fail_test)
        .field("audio", &G::audio)
        .field("selectedLevel_Prefs", &G::selectedLevel_Prefs)
        .field("unlockedLevel_Prefs", &G::unlockedLevel_Prefs)
        .field("lts", &G::lts)
        .field("HornSound", &G::HornSound)
        .field("Truck", &G::Truck)
        .field("camPos", &G::camPos)
        .field("isCameraGet", &G::isCameraGet)
        .field("LevelProps", &G::LevelProps)
        .field("soundManagerGamePlayHandler", &G::soundManagerGamePlayHandler)
        .field("RateUsDialogue", &G::RateUsDialogue)
        .field("miniMap", &G::miniMap)
        .field("Drive_maincamera", &G::Drive_maincamera)
        .field("RespawnCarPos", &G::RespawnCarPos)
        .field("Vehicle", &G::Vehicle)
        .field("modeId", &G::modeId)
        .field("CamDis", &G::CamDis)
        .field("CamHeight", &G::CamHeight)
        .field("CargoShipTexure", &G::CargoShipTexure)
        .field("FerryShipTexure", &G::FerryShipTexure)
        .field("shipsMaterial", &G::shipsMaterial)
        .field("storePageUrl", &G::storePageUrl)
        .op("Drive_CameraGet", &G::Drive_CameraGet)
        .op("level_complete_dailoug", &G::level_complete_dailoug)
        .op("level_fail_dailoug", &G::level_fail_dailoug)
        .op("RateUsClicked", &G::RateUsClicked)
        .op("NotNowClicked", &G::NotNowClicked)
        .op("watchVideoToget2Xcoins", &G::watchVideoToget2Xcoins)
        .op("RewardedVideoComplete", &G::RewardedVideoComplete)
        .op("pause_game_play", &G::pause_game_play)
        .op("resume_game_play", &G::resume_game_play)
        .op("resume_on_settings", &G::resume_on_settings)
        .op("restart_game_play", &G::restart_game_play)
        .op("home", &G::home)
        .op("next_button_pressed", &G::next_button_pressed)
        .op("ResetJeep", &G::ResetJeep)
        .op("RespawnVehicle", &G::RespawnVehicle)
        .op("display_objective_dailoug", &G::display_objective_dailoug)
        .op("display_objective_dailoug_InGame", &G::display_objective_dailoug_InGame)
        .op("objective_text_InGame", &G::objective_text_InGame)
        .op("Ok_dailoug_pressed", &G::Ok_dailoug_pressed)
        .op("hide_all_game_play_buttons", &G::hide_all_game_play_buttons)
        .op("show_all_game_play_buttons", &G::show_all_game_play_buttons)
        .op("HornSoundClicked", &G::HornSoundClicked);
}

// ---- Level start

void Gameplay_Script_Handler::onCreate() {
    // The first handler created takes the shared instance. A later one leaves it alone, and
    // current then points at the earlier handler.
    if (!instance) instance.reset(this);
    current = instance;
    // This has to come first: it sets modeId, which the unlock key below uses, and fills
    // totalLevels, which loadNextLevel reads.
    activateModeLevels();
    applyShipLivery();
    showOneLevelPropsSet();
    log().info("level {}", storedSelectedLevel());
    selectedLevel_Prefs = storedSelectedLevel();
    unlockedLevel_Prefs = store().getInt(Keys::unlockedLevel(modeId), 1);
    // Play begins at normal speed whatever time scale was in force before.
    time().setTimeScale(1.0f);
    // A level number above the limit activates nothing here, yet the start event below is still
    // sent.
    if (selectedLevel_Prefs <= kHighestLoadableLevel) {
        loadNextLevel(selectedLevel_Prefs);
        log().info("Selected{}", storedSelectedLevel());
    }
    sendLevelEvent("User_Started_", selectedLevel_Prefs);
}

void Gameplay_Script_Handler::activateModeLevels() {
    // The mode chosen before the scene loaded replaces the value stored in the scene.
    modeId = GameConstants::ModeId;
    engine::SceneObject& root = *engine::at(LevelsParent, modeId);
    root.setActive(true);
    // Elements past the root's children keep what the scene put there.
    for (std::size_t i = 0; i < root.childCount(); ++i) engine::at(totalLevels, i).reset(root.child(i));
}

// Modes 0 and 1 each have their own texture list and material slot; in another mode the ship
// materials are left untouched.
void Gameplay_Script_Handler::applyShipLivery() {
    if (GameConstants::ModeId == 0) {
        shipMaterial(0).setMainTexture(engine::at(CargoShipTexure, storedLivery(CargoShipTexure.size())));
    } else if (GameConstants::ModeId == 1) {
        shipMaterial(1).setMainTexture(engine::at(FerryShipTexure, storedLivery(FerryShipTexure.size())));
    }
}

// One bad stored value must not keep every level from starting: it reads as the default.
std::int32_t Gameplay_Script_Handler::storedLivery(std::size_t liveries) {
    const std::int32_t livery = store().getInt(Keys::kShip, 0);
    // The check takes the list's size because the two modes may have different numbers of liveries
    // for the same stored choice.
    if (ShipLivery::stored(livery, liveries)) return livery;
    log().warn("{} {} is outside the {} ship liveries; using 0", Keys::kShip, livery, liveries);
    return 0;
}

void Gameplay_Script_Handler::showOneLevelPropsSet() {
    if (LevelProps.empty()) return;
    // One draw decides for the whole list, and the loop also switches off sets the scene left
    // active.
    const int chosen = engine().random().range(0, static_cast<int>(LevelProps.size()));
    for (std::size_t i = 0; i < LevelProps.size(); ++i)
        LevelProps[i]->setActive(static_cast<int>(i) == chosen);
}

void Gameplay_Script_Handler::loadNextLevel(std::int32_t levelNumber) {
    log().info("levelNumber = {}", levelNumber);
    log().info("in if statement{}", totalLevels.size());
    // Level numbers index the list directly, with no shift by one. With five elements, level 4
    // switches on the last one and level 5 is passed over without an error.
    if (levelNumber < static_cast<std::int64_t>(totalLevels.size()))
        engine::at(totalLevels, levelNumber)->setActive(true);
}

void Gameplay_Script_Handler::onStart() {
    soundManagerGamePlayHandler->playGp(true);
    // This relies on onCreate having stored the selected level and filled the level list, because
    // currentLevel looks up both.
    Vehicle.reset(currentLevel().SetVehicle());
}

void Gameplay_Script_Handler::onFrame() {
    // While the camera is known and play runs, camPos copies its local position. Pausing stops the
    // copy, so camPos then holds the spot that resume returns the camera to.
    if (isCameraGet) camPos->transform().setLocalPosition(Drive_maincamera->transform().localPosition());
    const engine::Input* input = engine().service<engine::Input>();
    // Input is optional, unlike the store: without the service the escape key is simply not read.
    if (input && input->getKeyDown("escape")) pause_game_play();
    // The test flags are published fields, so setting one triggers the outcome. Each is cleared
    // first so that it fires once.
    if (level_complete_test) {
        level_complete_test = false;
        level_complete_dailoug();
    }
    if (level_fail_test) {
        level_fail_test = false;
        level_fail_dailoug();
    }
}

void Gameplay_Script_Handler::Drive_CameraGet() {
    // With no tagged camera the fields stay as they were, so mirroring does not start.
    if (engine::SceneObject* camera = engine().findWithTag(Tags::kMainCamera)) {
        isCameraGet = true;
        Drive_maincamera.reset(camera);
    }
}

// ---- Outcome

void Gameplay_Script_Handler::level_complete_dailoug() {
    // A second completion, or one after a failure, stops here, before any XP or unlock is granted
    // again.
    if (level_complete_or_fail_event) return;
    miniMap->setActive(false);
    isCameraGet = false;
    // The flag is set before the reward steps, so an outcome call made during them is turned away.
    level_complete_or_fail_event = true;
    addXp(kXpReward);
    // The counter is keyed by mode, so each mode keeps its own progress. A missing counter reads
    // as 1.
    const std::string counter = Keys::unlockedLevel(GameConstants::ModeId);
    const std::int32_t unlocked = store().getInt(counter, 1);
    if (LevelOutcome::unlocksNext(unlocked, storedSelectedLevel())) {
        store().setInt(counter, LevelOutcome::saturatingSum(unlocked, 1));
        // The field is read back from the store so that it shows what was really saved.
        unlockedLevel_Prefs = store().getInt(counter, 1);
    }
    soundManagerGamePlayHandler->playGp(false);
    HelperLevelComplete();
}

// The closing steps of a completed level, kept apart from the reward. Both answers to the rating
// dialog call this directly, so they show the result without paying XP or unlocking a level.
void Gameplay_Script_Handler::HelperLevelComplete() {
    device().vibrate();
    soundManagerGamePlayHandler->playLevelComplete();
    freezeTruck(true);
    level_complete->setActive(true);
    sendLevelEvent("User_Completed_", storedSelectedLevel());
}

void Gameplay_Script_Handler::level_fail_dailoug() {
    // The flag is shared with completion: failing after a finished level does nothing, and a
    // failed level cannot then be completed.
    if (level_complete_or_fail_event) return;
    level_complete_or_fail_event = true;
    isCameraGet = false;
    soundManagerGamePlayHandler->playGp(false);
    soundManagerGamePlayHandler->playLevelFail();
    level_fail->setActive(true);
    device().vibrate();
    freezeTruck(true);
    sendLevelEvent("User_Failed_", storedSelectedLevel());
}

void Gameplay_Script_Handler::RateUsClicked() {
    soundManagerGamePlayHandler->playButtonClickedSound();
    RateUsDialogue->setActive(false);
    device().openUrl(storePageUrl);
    HelperLevelComplete();
}

void Gameplay_Script_Handler::NotNowClicked() {
    soundManagerGamePlayHandler->playButtonClickedSound();
    RateUsDialogue->setActive(false);
    HelperLevelComplete();
}

// Whether a video was ready is not shown here; the ad controller asks for one for the next press.
void Gameplay_Script_Handler::watchVideoToget2Xcoins() {
    // The handler passes itself along, and RewardedVideoComplete is the method that pays the extra
    // XP.
    AdsController::AdUtility->ShowRewardedAd(this);
}

void Gameplay_Script_Handler::RewardedVideoComplete() {
    // Pays the same amount as completion did, so a finished level with a watched video yields
    // twice kXpReward.
    addXp(kXpReward);
}

void Gameplay_Script_Handler::addXp(std::int32_t amount) {
    // A balance that was never stored counts as 0.
    store().setInt(Keys::kXp, LevelOutcome::saturatingSum(store().getInt(Keys::kXp, 0), amount));
}

// ---- Pause and exits

void Gameplay_Script_Handler::pause_game_play() {
    soundManagerGamePlayHandler->playButtonClickedSound();
    // Mirroring must stop here so that camPos keeps the position from before the pause.
    isCameraGet = false;
    freezeTruck(true);
    pauseFlow().hold();
}

void Gameplay_Script_Handler::resume_game_play() {
    soundManagerGamePlayHandler->playButtonClickedSound();
    // Until the objective is confirmed the camera is not known: nothing to put back or to mirror.
    if (engine::SceneObject* camera = Drive_maincamera.get()) {
        isCameraGet = true;
        // The held position is used as the base, so whatever moved the camera during the pause is
        // discarded. The small lift is scaled by the frame time.
        const glm::vec3 held = camPos->transform().localPosition();
        camera->transform().setLocalPosition(held +
                                             glm::vec3(0.0f, time().deltaTime() * kCameraReturnLift, 0.0f));
    }
    freezeTruck(false);
    pauseFlow().release();
}

// Leaves a pause without touching the camera: mirroring stays as it was, and no position is put
// back.
void Gameplay_Script_Handler::resume_on_settings() {
    soundManagerGamePlayHandler->playButtonClickedSound();
    pauseFlow().release();
    freezeTruck(false);
}

void Gameplay_Script_Handler::restart_game_play() {
    soundManagerGamePlayHandler->playButtonClickedSound();
    // The scale is restored before the load so that a restart from the pause dialog does not begin
    // with time held.
    time().setTimeScale(1.0f);
    engine().scenes().load(kGameplayScene);
}

void Gameplay_Script_Handler::home() {
    // Written before the load, so the value is already stored when the menu scene starts.
    store().setInt(Keys::kGpMm, 1);
    soundManagerGamePlayHandler->playButtonClickedSound();
    time().setTimeScale(1.0f);
    engine().scenes().loadInBackground(kMainMenuScene);
}

void Gameplay_Script_Handler::next_button_pressed() {
    if (GameConstants::isWatchVideoPlayLevel) {
        // home plays the click sound itself, so returning here keeps it from sounding twice.
        home();
        return;
    }
    soundManagerGamePlayHandler->playButtonClickedSound();
    engine().scenes().load(kMainMenuScene);
}

void Gameplay_Script_Handler::ResetJeep() {
    soundManagerGamePlayHandler->playButtonClickedSound();
    // The reset is left to the level object; RespawnVehicle below instead moves the vehicle to a
    // fixed spot itself.
    currentLevel().ResetVehicle();
}

void Gameplay_Script_Handler::RespawnVehicle() {
    const engine::Transform& spot = RespawnCarPos->transform();
    engine::Transform& vehicle = Vehicle->transform();
    // Position and rotation are both copied, so the vehicle also faces the way the respawn spot
    // does.
    vehicle.setPosition(spot.position());
    vehicle.setRotation(spot.rotation());
}

// ---- Objective dialog and buttons

void Gameplay_Script_Handler::display_objective_dailoug() {
    objective_dailoug->setActive(true);
    objectiveLabel().setText(currentLevel().objectiveText());
}

void Gameplay_Script_Handler::display_objective_dailoug_InGame(std::string text) {
    // The countdown stands still while the player reads. Ok_dailoug_pressed starts it again, so a
    // dialog opened here has to be closed through that method.
    require<LevelCountdown>().setStopped(true);
    objective_dailoug->setActive(true);
    objective_text_InGame(std::move(text));
}

void Gameplay_Script_Handler::objective_text_InGame(std::string text) {
    objectiveLabel().setText(std::move(text));
}

// Confirming the objective is what lets play begin: the dialog closes, the countdown runs and the
// vehicle is released. The same path serves the dialog opened during play.
void Gameplay_Script_Handler::Ok_dailoug_pressed() {
    soundManagerGamePlayHandler->playButtonClickedSound();
    objective_dailoug->setActive(false);
    if (skyboxrotation) startDayLight();
    require<LevelCountdown>().setStopped(false);
    freezeTruck(false);
    // The camera is looked up one second later, by operation name. Until then Drive_maincamera may
    // be empty, and resume_game_play checks for that.
    invoke("Drive_CameraGet", 1.0f);
}

void Gameplay_Script_Handler::hide_all_game_play_buttons() {
    setGameplayButtonsShown(false);
}

void Gameplay_Script_Handler::show_all_game_play_buttons() {
    setGameplayButtonsShown(true);
}

void Gameplay_Script_Handler::HornSoundClicked() {
    HornSound->play();
}

// The day-night controller is reached by operation name; a holder without one is only logged.
void Gameplay_Script_Handler::startDayLight() {
    engine::SceneObject& holder = *lts;
    for (std::size_t i = 0; i < holder.componentCount(); ++i) {
        engine::Component* c = holder.component(i);
        // The search ends at the first live component that offers the operation; later ones on the
        // same holder are not called.
        if (c && !c->destroyed() && c->type().findOperation(kDayLightOperation)) {
            c->callOperation(kDayLightOperation);
            return;
        }
    }
    log().warn("Gameplay_Script_Handler: nothing on '{}' answers {}", holder.path(), kDayLightOperation);
}

// ---- Small steps shared by the reactions

void Gameplay_Script_Handler::setGameplayButtonsShown(bool shown) {
    gp_1->setActive(shown);
    gp_2->setActive(shown);
    gp_3->setActive(shown);
    gp_4->setActive(shown);
}

// The scene names one truck, but most levels drive another vehicle: it is held with the truck.
void Gameplay_Script_Handler::freezeTruck(bool frozen) {
    // The truck is set unconditionally, in both directions, whereas the driven vehicle is released
    // only if this handler was the one that froze it.
    Truck->require<engine::Rigidbody>().setKinematic(frozen);
    holdDrivenVehicle(frozen);
}

// A vehicle kinematic by its own set-up stays so when the freeze ends.
void Gameplay_Script_Handler::holdDrivenVehicle(bool held) {
    if (!held) {
        if (engine::SceneObject* vehicle = heldVehicle_.get()) {
            // The body is looked up again on release, so a vehicle that has lost its rigid body
            // meanwhile is skipped.
            if (auto* body = vehicle->getComponent<engine::Rigidbody>()) body->setKinematic(false);
        }
        heldVehicle_.reset();
        return;
    }
    engine::SceneObject* vehicle = drivenVehicle();
    // The truck is already handled by freezeTruck. A vehicle already held stays recorded, so
    // freezing twice, as when a level fails during a pause, still needs just one release.
    if (!vehicle || vehicle == Truck.get() || heldVehicle_) return;
    auto* body = vehicle->getComponent<engine::Rigidbody>();
    // A body that is already kinematic is not recorded, and so the release will not set it moving.
    if (!body || body->isKinematic) return;
    body->setKinematic(true);
    heldVehicle_.reset(vehicle);
}

engine::SceneObject* Gameplay_Script_Handler::drivenVehicle() {
    // Unlike currentLevel, this lookup treats a number outside the list, an empty slot or a level
    // without PlayedLevel as having no vehicle, so freezing still works for the truck alone.
    if (selectedLevel_Prefs < 0 || selectedLevel_Prefs >= static_cast<std::int32_t>(totalLevels.size()))
        return nullptr;
    engine::SceneObject* level = totalLevels[static_cast<std::size_t>(selectedLevel_Prefs)].get();
    auto* architecture = level ? level->getComponent<PlayedLevel>() : nullptr;
    return architecture ? architecture->SetVehicle() : nullptr;
}

PauseFlow Gameplay_Script_Handler::pauseFlow() {
    // Built afresh for each call from the present references, so it keeps no pause state of its
    // own in this handler.
    return {soundManagerGamePlayHandler, audio, pause_dailoug, time()};
}

void Gameplay_Script_Handler::sendLevelEvent(std::string_view prefix, std::int32_t levelNumber) {
    // Level 4 with the start prefix gives User_Started_4.
    CustomAnalytics::logDesignEvent(std::string(prefix) + std::to_string(levelNumber));
}

std::int32_t Gameplay_Script_Handler::storedSelectedLevel() {
    // Reads the store each time, whereas selectedLevel_Prefs keeps the value from onCreate. A
    // missing entry means level 1.
    return store().getInt(Keys::kSelectedLevel, 1);
}

engine::Material& Gameplay_Script_Handler::shipMaterial(std::size_t mode) {
    const engine::MaterialRef& material = engine::at(shipsMaterial, mode);
    // The message names the slot, such as shipsMaterial[1], so the empty scene reference can be
    // found.
    if (!material) throw engine::MissingReference("shipsMaterial[" + std::to_string(mode) + "] is not set");
    return *material;
}

engine::PersistentStore& Gameplay_Script_Handler::store() {
    // Progress cannot be read or saved without the store, so its absence raises an error instead
    // of falling back to defaults.
    if (auto* s = engine().service<engine::PersistentStore>()) return *s;
    throw engine::MissingReference("no persistent store in this session");
}

engine::DeviceServices& Gameplay_Script_Handler::device() {
    if (auto* d = engine().service<engine::DeviceServices>()) return *d;
    throw engine::MissingReference("no device services in this session");
}

PlayedLevel& Gameplay_Script_Handler::currentLevel() {
    // Uses the number cached in onCreate, so a selection stored later does not change which level
    // this returns.
    return engine::at(totalLevels, selectedLevel_Prefs)->require<PlayedLevel>();
}

float Gameplay_Script_Handler::followDistance() const {
    // modeId is set in onCreate; before that, this would read the entry for the scene's stored
    // mode.
    return engine::at(CamDis, modeId);
}

float Gameplay_Script_Handler::followHeight() const {
    return engine::at(CamHeight, modeId);
}

// The dialog's message label sits at a fixed place: first child of its second child.
engine::Text& Gameplay_Script_Handler::objectiveLabel() {
    // Children count from zero, so this is the second child. Reordering the dialog's children in
    // the scene breaks the lookup.
    engine::SceneObject* body = objective_dailoug->child(1);
    engine::SceneObject* label = body ? body->child(0) : nullptr;
    if (!label)
        throw engine::MissingReference("the objective dialog has no message label at child 1, child 0");
    return label->require<engine::Text>();
}
