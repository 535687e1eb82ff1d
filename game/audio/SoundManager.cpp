/*
 * Plays the menu music and the click sound at two volumes that are held in fields and kept in the
 * store. onCreate fills the fields, and the play methods copy them to a source just before it
 * starts. The two change methods update field and store together, so a new volume outlasts this
 * object.
 */
#include "game/audio/SoundManager.h"

#include "engine/core/Engine.h"
#include "game/audio/StoredVolumes.h"
#include "game/state/Names.h"

namespace {

// Fallbacks for the store reads. soundManagerGamePlay reads the same keys with 0.8 and 0.6, so the
// two managers disagree until a volume has been stored.
constexpr float kDefaultMusic = 0.4f;
constexpr float kDefaultEffects = 0.8f;

}  // namespace

void SoundManager::describe(engine::TypeBuilder<SoundManager>& t) {
    t.name("SoundManager")
        .field("MainMenuMusic", &SoundManager::MainMenuMusic)
        .field("GamePlayMusic", &SoundManager::GamePlayMusic)
        .field("ButtonClickSound", &SoundManager::ButtonClickSound)
        .field("musicValue", &SoundManager::musicValue)
        .field("soundValue", &SoundManager::soundValue)
        .op("PlayMainMenuMusic", &SoundManager::PlayMainMenuMusic)
        .op("PlayButtonClickSound", &SoundManager::PlayButtonClickSound)
        .op("musicValueChanged", &SoundManager::musicValueChanged)
        .op("soundValueChanged", &SoundManager::soundValueChanged);
}

void SoundManager::onCreate() {
    // This replaces values set through the described fields, even when the read only returns the
    // fallback.
    musicValue = StoredVolumes::read(engine(), StoredVolumes::kMusicKey, kDefaultMusic);
    soundValue = StoredVolumes::read(engine(), StoredVolumes::kEffectsKey, kDefaultEffects);
}

void SoundManager::onActivate() {
    logStoredVolumes();
}

void SoundManager::onDestroy() {
    logStoredVolumes();
}

void SoundManager::PlayMainMenuMusic() {
    MainMenuMusic->setVolume(musicValue);
    MainMenuMusic->play();
}

void SoundManager::PlayButtonClickSound() {
    ButtonClickSound->setVolume(soundValue);
    ButtonClickSound->play();
}

void SoundManager::musicValueChanged(float val) {
    musicValue = val;
    StoredVolumes::write(engine(), StoredVolumes::kMusicKey, val);
    // The current scene decides which source follows the slider at once. The other is left as it
    // is; MainMenuMusic catches up in PlayMainMenuMusic, which sets musicValue again.
    if (StoredVolumes::sceneIs(engine(), SceneNames::kGamePlay)) {
        GamePlayMusic->setVolume(val);
    } else {
        MainMenuMusic->setVolume(val);
    }
}

void SoundManager::soundValueChanged(float val) {
    soundValue = val;
    // No source is touched here: ButtonClickSound takes soundValue at its next play.
    StoredVolumes::write(engine(), StoredVolumes::kEffectsKey, val);
}

// What the store holds, not the fields: the two can differ once a slider has moved elsewhere.
void SoundManager::logStoredVolumes() {
    const float music = StoredVolumes::read(engine(), StoredVolumes::kMusicKey, kDefaultMusic);
    const float effects = StoredVolumes::read(engine(), StoredVolumes::kEffectsKey, kDefaultEffects);
    log().info("{} {}", music, effects);
}
