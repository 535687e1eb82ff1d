#include "game/gameplay/Gameplay_Script_Handler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Text.h"
#include "game/ads/CustomAnalytics.h"
#include "game/audio/soundManagerGamePlay.h"
#include "game/gameplay/MissingTarget.h"
#include "game/levels/LevelsArchitecture.h"
#include "game/navigation/TimeScript.h"
#include "game/state/GameConstants.h"
#include "game/state/Keys.h"

#include <exception>
#include <string>

void Gameplay_Script_Handler::describe(engine::TypeBuilder<Gameplay_Script_Handler>& t) {
    using G = Gameplay_Script_Handler;
    t.name("Gameplay_Script_Handler")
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

template <typename Steps>
void Gameplay_Script_Handler::react(std::string_view name, Steps&& steps) {
    ++reactionDepth_;
    try {
        steps();
    } catch (const std::exception& missing) {
        // What the level component or the sound manager meet ends this reaction the same way.
        if (--reactionDepth_ > 0) throw;
        log().warn("Gameplay_Script_Handler.{}: {}; the rest of it is skipped", name, missing.what());
        return;
    }
    --reactionDepth_;
}

// ---- Level start

void Gameplay_Script_Handler::onCreate() {
    react("on creation", [&] {
        if (!instance) instance.reset(this);
        activateModeLevels();
        applyShipLivery();
        showOneLevelPropsSet();
        log().info("level {}", storedSelectedLevel());
        selectedLevel_Prefs = storedSelectedLevel();
        unlockedLevel_Prefs = store().getInt(Keys::unlockedLevel(modeId), 1);
        time().setTimeScale(1.0f);
        if (selectedLevel_Prefs <= kHighestLoadableLevel) {
            loadNextLevel(selectedLevel_Prefs);
            log().info("Selected{}", storedSelectedLevel());
        }
        sendLevelEvent("User_Started_", selectedLevel_Prefs);
    });
}

void Gameplay_Script_Handler::activateModeLevels() {
    modeId = GameConstants::ModeId;
    engine::SceneObject& root = need(element(LevelsParent, modeId, "LevelsParent"), "LevelsParent");
    root.setActive(true);
    // Elements past the root's children keep what the scene put there.
    for (std::size_t i = 0; i < root.childCount(); ++i)
        element(totalLevels, static_cast<std::int64_t>(i), "totalLevels").reset(root.child(i));
}

void Gameplay_Script_Handler::applyShipLivery() {
    const std::int32_t livery = store().getInt(Keys::kShip, 0);
    if (GameConstants::ModeId == 0) {
        engine::Material& ship = need(element(shipsMaterial, 0, "shipsMaterial"), "shipsMaterial[0]");
        ship.setMainTexture(element(CargoShipTexure, livery, "CargoShipTexure"));
    } else if (GameConstants::ModeId == 1) {
        engine::Material& ship = need(element(shipsMaterial, 1, "shipsMaterial"), "shipsMaterial[1]");
        ship.setMainTexture(element(FerryShipTexure, livery, "FerryShipTexure"));
    }
}

void Gameplay_Script_Handler::showOneLevelPropsSet() {
    if (LevelProps.empty()) return;
    const int chosen = engine().random().range(0, static_cast<int>(LevelProps.size()));
    for (std::size_t i = 0; i < LevelProps.size(); ++i)
        need(LevelProps[i], "LevelProps[" + std::to_string(i) + "]").setActive(static_cast<int>(i) == chosen);
}

void Gameplay_Script_Handler::loadNextLevel(std::int32_t levelNumber) {
    log().info("levelNumber = {}", levelNumber);
    log().info("in if statement{}", totalLevels.size());
    if (levelNumber < static_cast<std::int64_t>(totalLevels.size()))
        need(element(totalLevels, levelNumber, "totalLevels"), "the level object").setActive(true);
}

void Gameplay_Script_Handler::onStart() {
    react("before the first frame", [&] {
        sound().playGp(true);
        Vehicle.reset(currentLevel().SetVehicle());
    });
}

void Gameplay_Script_Handler::onFrame() {
    react("each frame", [&] {
        if (isCameraGet)
            need(camPos, "camPos")
                .transform()
                .setLocalPosition(need(Drive_maincamera, "Drive_maincamera").transform().localPosition());
        const engine::Input* input = engine().service<engine::Input>();
        if (input && input->getKeyDown("escape")) pause_game_play();
        if (level_complete_test) {
            level_complete_test = false;
            level_complete_dailoug();
        }
        if (level_fail_test) {
            level_fail_test = false;
            level_fail_dailoug();
        }
    });
}

void Gameplay_Script_Handler::Drive_CameraGet() {
    react("Drive_CameraGet", [&] {
        if (engine::SceneObject* camera = engine().findWithTag("MainCamera")) {
            isCameraGet = true;
            Drive_maincamera.reset(camera);
        }
    });
}

// ---- Outcome

void Gameplay_Script_Handler::level_complete_dailoug() {
    react("level_complete_dailoug", [&] {
        if (level_complete_or_fail_event) return;
        need(miniMap, "miniMap").setActive(false);
        isCameraGet = false;
        level_complete_or_fail_event = true;
        addXp(kXpReward);
        const std::string counter = Keys::unlockedLevel(GameConstants::ModeId);
        const std::int32_t unlocked = store().getInt(counter, 1);
        if (unlocked == storedSelectedLevel()) {
            store().setInt(counter, unlocked + 1);
            unlockedLevel_Prefs = store().getInt(counter, 1);
        }
        sound().playGp(false);
        HelperLevelComplete();
    });
}

void Gameplay_Script_Handler::HelperLevelComplete() {
    need(engine().service<engine::DeviceServices>(), "the device").vibrate();
    sound().playLevelComplete();
    freezeTruck(true);
    need(level_complete, "level_complete").setActive(true);
    sendLevelEvent("User_Completed_", storedSelectedLevel());
}

void Gameplay_Script_Handler::level_fail_dailoug() {
    react("level_fail_dailoug", [&] {
        if (level_complete_or_fail_event) return;
        level_complete_or_fail_event = true;
        isCameraGet = false;
        sound().playGp(false);
        sound().playLevelFail();
        need(level_fail, "level_fail").setActive(true);
        need(engine().service<engine::DeviceServices>(), "the device").vibrate();
        freezeTruck(true);
        sendLevelEvent("User_Failed_", storedSelectedLevel());
    });
}

void Gameplay_Script_Handler::RateUsClicked() {
    react("RateUsClicked", [&] {
        sound().playButtonClickedSound();
        need(RateUsDialogue, "RateUsDialogue").setActive(false);
        need(engine().service<engine::DeviceServices>(), "the device").openUrl(storePageUrl);
        HelperLevelComplete();
    });
}

void Gameplay_Script_Handler::NotNowClicked() {
    react("NotNowClicked", [&] {
        sound().playButtonClickedSound();
        need(RateUsDialogue, "RateUsDialogue").setActive(false);
        HelperLevelComplete();
    });
}

void Gameplay_Script_Handler::watchVideoToget2Xcoins() {
    // The ad controller is not part of the build yet.
    log().warn("Gameplay_Script_Handler.watchVideoToget2Xcoins: no ad controller to show a video");
}

void Gameplay_Script_Handler::RewardedVideoComplete() {
    react("RewardedVideoComplete", [&] { addXp(kXpReward); });
}

void Gameplay_Script_Handler::addXp(std::int32_t amount) {
    store().setInt(Keys::kXp, store().getInt(Keys::kXp, 0) + amount);
}

// ---- Pause and exits

void Gameplay_Script_Handler::pause_game_play() {
    react("pause_game_play", [&] {
        sound().playButtonClickedSound();
        isCameraGet = false;
        freezeTruck(true);
        sound().playGp(false);
        setListenersEnabled(false);
        need(pause_dailoug, "pause_dailoug").setActive(true);
        time().setTimeScale(kPausedTimeScale);
    });
}

void Gameplay_Script_Handler::resume_game_play() {
    react("resume_game_play", [&] {
        sound().playButtonClickedSound();
        // Until the objective is confirmed the camera is not known yet: nothing to put back, and
        // nothing to mirror.
        if (engine::SceneObject* camera = Drive_maincamera.get()) {
            isCameraGet = true;
            const glm::vec3 held = need(camPos, "camPos").transform().localPosition();
            camera->transform().setLocalPosition(held + glm::vec3(0.0f, time().deltaTime() * kCameraReturnLift, 0.0f));
        }
        freezeTruck(false);
        setListenersEnabled(true);
        sound().playGp(true);
        time().setTimeScale(1.0f);
        need(pause_dailoug, "pause_dailoug").setActive(false);
    });
}

void Gameplay_Script_Handler::resume_on_settings() {
    react("resume_on_settings", [&] {
        sound().playButtonClickedSound();
        setListenersEnabled(true);
        sound().playGp(true);
        time().setTimeScale(1.0f);
        need(pause_dailoug, "pause_dailoug").setActive(false);
        freezeTruck(false);
    });
}

void Gameplay_Script_Handler::restart_game_play() {
    react("restart_game_play", [&] {
        sound().playButtonClickedSound();
        time().setTimeScale(1.0f);
        engine().scenes().load(kGameplayScene);
    });
}

void Gameplay_Script_Handler::home() {
    react("home", [&] {
        store().setInt(Keys::kGpMm, 1);
        sound().playButtonClickedSound();
        time().setTimeScale(1.0f);
        engine().scenes().loadInBackground(kMainMenuScene);
    });
}

void Gameplay_Script_Handler::next_button_pressed() {
    react("next_button_pressed", [&] {
        if (GameConstants::isWatchVideoPlayLevel) {
            home();
            return;
        }
        sound().playButtonClickedSound();
        engine().scenes().load(kMainMenuScene);
    });
}

void Gameplay_Script_Handler::ResetJeep() {
    react("ResetJeep", [&] {
        sound().playButtonClickedSound();
        currentLevel().ResetVehicle();
    });
}

void Gameplay_Script_Handler::RespawnVehicle() {
    react("RespawnVehicle", [&] {
        const engine::Transform& spot = need(RespawnCarPos, "RespawnCarPos").transform();
        engine::Transform& vehicle = need(Vehicle, "Vehicle").transform();
        vehicle.setPosition(spot.position());
        vehicle.setRotation(spot.rotation());
    });
}

// ---- Objective dialog and buttons

void Gameplay_Script_Handler::display_objective_dailoug() {
    react("display_objective_dailoug", [&] {
        need(objective_dailoug, "objective_dailoug").setActive(true);
        objectiveLabel().setText(currentLevel().ObjectiveText);
    });
}

void Gameplay_Script_Handler::display_objective_dailoug_InGame(std::string text) {
    react("display_objective_dailoug_InGame", [&] {
        countdown().Stop = true;
        need(objective_dailoug, "objective_dailoug").setActive(true);
        objective_text_InGame(std::move(text));
    });
}

void Gameplay_Script_Handler::objective_text_InGame(std::string text) {
    react("objective_text_InGame", [&] { objectiveLabel().setText(std::move(text)); });
}

void Gameplay_Script_Handler::Ok_dailoug_pressed() {
    react("Ok_dailoug_pressed", [&] {
        sound().playButtonClickedSound();
        need(objective_dailoug, "objective_dailoug").setActive(false);
        if (skyboxrotation) startDayLight();
        countdown().Stop = false;
        freezeTruck(false);
        invoke("Drive_CameraGet", 1.0f);
    });
}

void Gameplay_Script_Handler::hide_all_game_play_buttons() {
    react("hide_all_game_play_buttons", [&] {
        need(gp_1, "gp_1").setActive(false);
        need(gp_2, "gp_2").setActive(false);
        need(gp_3, "gp_3").setActive(false);
        need(gp_4, "gp_4").setActive(false);
    });
}

void Gameplay_Script_Handler::show_all_game_play_buttons() {
    react("show_all_game_play_buttons", [&] {
        need(gp_1, "gp_1").setActive(true);
        need(gp_2, "gp_2").setActive(true);
        need(gp_3, "gp_3").setActive(true);
        need(gp_4, "gp_4").setActive(true);
    });
}

void Gameplay_Script_Handler::HornSoundClicked() {
    react("HornSoundClicked", [&] { need(HornSound, "HornSound").play(); });
}

// The day-night controller arrives with the environment; until then it is reached by name.
void Gameplay_Script_Handler::startDayLight() {
    engine::SceneObject& holder = need(lts, "lts");
    for (std::size_t i = 0; i < holder.componentCount(); ++i) {
        engine::Component* c = holder.component(i);
        if (c && !c->destroyed() && c->type().findOperation("callDay_lightSystem")) {
            c->callOperation("callDay_lightSystem");
            return;
        }
    }
    log().warn("Gameplay_Script_Handler: nothing on '{}' answers callDay_lightSystem", holder.path());
}

// ---- Small steps shared by the reactions

void Gameplay_Script_Handler::freezeTruck(bool frozen) {
    need(need(Truck, "Truck").getComponent<engine::Rigidbody>(), "Truck's rigid body").setKinematic(frozen);
}

void Gameplay_Script_Handler::setListenersEnabled(bool on) {
    for (std::size_t i = 0; i < audio.size(); ++i) need(audio[i], "audio[" + std::to_string(i) + "]").setEnabled(on);
}

void Gameplay_Script_Handler::sendLevelEvent(std::string_view prefix, std::int32_t levelNumber) {
    CustomAnalytics::logDesignEvent(std::string(prefix) + std::to_string(levelNumber));
}

std::int32_t Gameplay_Script_Handler::storedSelectedLevel() { return store().getInt(Keys::kSelectedLevel, 1); }

engine::PersistentStore& Gameplay_Script_Handler::store() {
    return need(engine().service<engine::PersistentStore>(), "the store");
}

soundManagerGamePlay& Gameplay_Script_Handler::sound() {
    return need(soundManagerGamePlayHandler, "soundManagerGamePlayHandler");
}

LevelsArchitecture& Gameplay_Script_Handler::currentLevel() {
    engine::SceneObject& level = need(element(totalLevels, selectedLevel_Prefs, "totalLevels"), "the level object");
    return need(level.getComponent<LevelsArchitecture>(), "its LevelsArchitecture");
}

TimeScript& Gameplay_Script_Handler::countdown() {
    return need(getComponent<TimeScript>(), "the TimeScript beside the controller");
}

// The dialog's message label sits at a fixed place: first child of its second child.
engine::Text& Gameplay_Script_Handler::objectiveLabel() {
    engine::SceneObject& dialog = need(objective_dailoug, "objective_dailoug");
    engine::SceneObject& body = need(dialog.child(1), "the objective dialog's second child");
    engine::SceneObject& label = need(body.child(0), "the objective dialog's message label");
    return need(label.getComponent<engine::Text>(), "the objective dialog's message Text");
}
