#pragma once

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"
#include "game/ads/RewardedVideoListenrer.h"
#include "game/state/GameplayControl.h"
#include "game/state/Names.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DeviceServices;
class PersistentStore;
class Text;
}  // namespace engine

class PauseFlow;
class PlayedLevel;
class soundManagerGamePlay;

// The hub of the gameplay scene: starts the chosen level, shows the gameplay panels, pauses, and
// ends the level once. Everything else in the scene reaches it through `instance` or a reference.
class Gameplay_Script_Handler : public GameplayControl, public RewardedVideoListenrer {
public:
    // The first controller created; a destroyed one reads empty, so the next scene's takes over.
    static inline engine::Ref<Gameplay_Script_Handler> instance;

    bool skyboxrotation = false;
    engine::Ref<engine::SceneObject> objective_dailoug;
    engine::Ref<engine::SceneObject> gp_1, gp_2, gp_3, gp_4;
    engine::Ref<engine::SceneObject> pause_dailoug;
    engine::Ref<engine::SceneObject> level_fail;
    engine::Ref<engine::SceneObject> level_complete;
    std::vector<engine::Ref<engine::SceneObject>> totalLevels;
    std::vector<engine::Ref<engine::SceneObject>> LevelsParent;
    bool level_complete_or_fail_event = false;
    bool level_complete_test = false;
    bool level_fail_test = false;
    std::vector<engine::Ref<engine::AudioListener>> audio;
    std::int32_t selectedLevel_Prefs = 0;
    std::int32_t unlockedLevel_Prefs = 0;
    engine::Ref<engine::SceneObject> lts;  // carries the day-night controller, reached by operation name
    engine::Ref<engine::AudioSource> HornSound;
    engine::Ref<engine::SceneObject> Truck;
    engine::Ref<engine::SceneObject> camPos;
    bool isCameraGet = false;
    std::vector<engine::Ref<engine::SceneObject>> LevelProps;
    engine::Ref<soundManagerGamePlay> soundManagerGamePlayHandler;
    engine::Ref<engine::SceneObject> RateUsDialogue;
    engine::Ref<engine::SceneObject> miniMap;
    engine::Ref<engine::SceneObject> Drive_maincamera;
    engine::Ref<engine::SceneObject> RespawnCarPos;
    engine::Ref<engine::SceneObject> Vehicle;
    std::int32_t modeId = 0;
    std::vector<float> CamDis;
    std::vector<float> CamHeight;
    std::vector<engine::TextureRef> CargoShipTexure;
    std::vector<engine::TextureRef> FerryShipTexure;
    std::vector<engine::MaterialRef> shipsMaterial;
    std::string storePageUrl;  // the game's page in the app store, opened by the rate-us button

    static void describe(engine::TypeBuilder<Gameplay_Script_Handler>& t);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void Drive_CameraGet();

    // Outcome
    void level_complete_dailoug() override;
    void level_fail_dailoug() override;
    void RateUsClicked();
    void NotNowClicked();
    void watchVideoToget2Xcoins();
    void RewardedVideoComplete() override;

    // Pause and exits
    void pause_game_play();
    void resume_game_play();
    void resume_on_settings();
    void restart_game_play();
    void home();
    void next_button_pressed();
    void ResetJeep();
    void RespawnVehicle();

    // Objective dialog and buttons
    void display_objective_dailoug() override;
    void display_objective_dailoug_InGame(std::string text) override;
    void objective_text_InGame(std::string text);
    void Ok_dailoug_pressed();
    void hide_all_game_play_buttons();
    void show_all_game_play_buttons();
    void HornSoundClicked();

    bool levelEnded() const override { return level_complete_or_fail_event; }
    engine::SceneObject& respawnPoint() override { return *RespawnCarPos; }
    engine::SceneObject& driveCamera() override { return *Drive_maincamera; }
    void setDrivenVehicle(const engine::Ref<engine::SceneObject>& vehicle) override { Vehicle = vehicle; }
    float followDistance() const override;
    float followHeight() const override;

private:
    static constexpr std::int32_t kHighestLoadableLevel = 11;
    static constexpr std::int32_t kXpReward = 500;
    static constexpr const char* kGameplayScene = SceneNames::kLevel1;
    static constexpr int kMainMenuScene = 1;
    // Scales the last frame's time into the camera's lift on resume.
    static constexpr float kCameraReturnLift = 70.0f;
    static constexpr const char* kDayLightOperation = "callDay_lightSystem";

    void loadNextLevel(std::int32_t levelNumber);
    void HelperLevelComplete();

    void activateModeLevels();
    void applyShipLivery();
    std::int32_t storedLivery(std::size_t liveries);
    void showOneLevelPropsSet();
    void setGameplayButtonsShown(bool shown);
    void freezeTruck(bool frozen);
    void holdDrivenVehicle(bool held);
    engine::SceneObject* drivenVehicle();
    PauseFlow pauseFlow();
    void startDayLight();
    void sendLevelEvent(std::string_view prefix, std::int32_t levelNumber);
    std::int32_t storedSelectedLevel();
    void addXp(std::int32_t amount);

    engine::Material& shipMaterial(std::size_t mode);
    engine::PersistentStore& store();
    engine::DeviceServices& device();
    PlayedLevel& currentLevel();
    engine::Text& objectiveLabel();

    // The driven vehicle that a freeze made kinematic, so that only it is let go again.
    engine::Ref<engine::SceneObject> heldVehicle_;
};
