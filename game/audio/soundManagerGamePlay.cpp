/*
 * Plays the music and cues of the menu and the level at two shared volumes, one for music and one
 * for effects. onCreate loads both from the store, and onStart shows them on the bars in the main
 * menu. Most play methods go through playAt, which sets the volume just before starting the
 * source. A music change is also pushed to the sources of the current scene, while an effects
 * change waits for the next cue.
 */
#include "game/audio/soundManagerGamePlay.h"

#include "engine/core/Engine.h"
#include "game/audio/StoredVolumes.h"
#include "game/state/Names.h"

namespace {

// Used when the store gives no volume. They differ from SoundManager's 0.4 and 0.8 although the
// keys are the same, so a change to one pair does not carry over to the other.
constexpr float kGamePlayDefaultMusic = 0.8f;
constexpr float kGamePlayDefaultEffects = 0.6f;

}  // namespace

void soundManagerGamePlay::describe(engine::TypeBuilder<soundManagerGamePlay>& t) {
    t.name("soundManagerGamePlay")
        .field("MainMenuMusic", &soundManagerGamePlay::MainMenuMusic)
        .field("SelectionScreenMusic", &soundManagerGamePlay::SelectionScreenMusic)
        .field("HeliSound", &soundManagerGamePlay::HeliSound)
        .field("musicValue", &soundManagerGamePlay::musicValue)
        .field("soundValue", &soundManagerGamePlay::soundValue)
        .field("buttonClicked", &soundManagerGamePlay::buttonClicked)
        .field("levelComplete", &soundManagerGamePlay::levelComplete)
        .field("levelFail", &soundManagerGamePlay::levelFail)
        .field("ringCheckpoint", &soundManagerGamePlay::ringCheckpoint)
        .field("gp", &soundManagerGamePlay::gp)
        .field("objDialogue", &soundManagerGamePlay::objDialogue)
        .field("musicBar", &soundManagerGamePlay::musicBar)
        .field("soundBar", &soundManagerGamePlay::soundBar)
        .op("PlayMainMenuMusic", &soundManagerGamePlay::PlayMainMenuMusic)
        .op("PlaySelectionScreenMusic", &soundManagerGamePlay::PlaySelectionScreenMusic)
        .op("StopMainMenuMusic", &soundManagerGamePlay::StopMainMenuMusic)
        .op("StopSelectionScreenMusic", &soundManagerGamePlay::StopSelectionScreenMusic)
        .op("playGp", &soundManagerGamePlay::playGp)
        .op("playButtonClickedSound", &soundManagerGamePlay::playButtonClickedSound)
        .op("dialogueBoxSound", &soundManagerGamePlay::dialogueBoxSound)
        .op("playLevelComplete", &soundManagerGamePlay::playLevelComplete)
        .op("playLevelFail", &soundManagerGamePlay::playLevelFail)
        .op("playRingCheckpoint", &soundManagerGamePlay::playRingCheckpoint)
        .op("musicValueChanged", &soundManagerGamePlay::musicValueChanged)
        .op("soundValueChanged", &soundManagerGamePlay::soundValueChanged);
}

// A second manager in a scene leaves the registration to the first live one.
void soundManagerGamePlay::onCreate() {
    // Only the registration depends on being first: a later manager still loads its own volumes
    // below and can play its sources.
    if (!instance) instance = this;
    musicValue = StoredVolumes::read(engine(), StoredVolumes::kMusicKey, kGamePlayDefaultMusic);
    soundValue = StoredVolumes::read(engine(), StoredVolumes::kEffectsKey, kGamePlayDefaultEffects);
}

// Setting a slider notifies its bindings as a player's move would, so they may store the value.
void soundManagerGamePlay::onStart() {
    // Other scenes leave the bars alone here. A panel there can use VolumeSliders, which sets its
    // sliders without notifying.
    if (StoredVolumes::sceneIs(engine(), SceneNames::kMainMenu)) {
        musicBar->setValue(musicValue);
        soundBar->setValue(soundValue);
    }
}

void soundManagerGamePlay::PlayMainMenuMusic() {
    MainMenuMusic->setVolume(musicValue);
    // HeliSound follows the music volume, not the effects volume, here and in musicValueChanged.
    // It is only set here, not started, though StopMainMenuMusic stops it along with the music.
    HeliSound->setVolume(musicValue);
    MainMenuMusic->play();
    log().info("PlayMainMenuMusic ");
}

void soundManagerGamePlay::PlaySelectionScreenMusic() {
    playAt(SelectionScreenMusic, musicValue);
}

void soundManagerGamePlay::StopMainMenuMusic() {
    MainMenuMusic->stop();
    HeliSound->stop();
    log().info("StopMainMenuMusic ");
}

void soundManagerGamePlay::StopSelectionScreenMusic() {
    SelectionScreenMusic->stop();
}

// Pausing keeps the place, so the music picks up where it was, at the volume of that moment.
void soundManagerGamePlay::playGp(bool check) {
    // True starts or resumes the music, false pauses it. The volume is set again on each start, so
    // a change made during the pause is heard on return.
    if (check) {
        playAt(gp, musicValue);
    } else {
        gp->pause();
    }
}

void soundManagerGamePlay::playButtonClickedSound() {
    playAt(buttonClicked, soundValue);
}
void soundManagerGamePlay::dialogueBoxSound() {
    playAt(objDialogue, soundValue);
}
void soundManagerGamePlay::playLevelComplete() {
    playAt(levelComplete, soundValue);
}
void soundManagerGamePlay::playLevelFail() {
    playAt(levelFail, soundValue);
}
void soundManagerGamePlay::playRingCheckpoint() {
    playAt(ringCheckpoint, soundValue);
}

// Playing music changes loudness at once, whether or not it is sounding.
void soundManagerGamePlay::musicValueChanged(float val) {
    musicValue = val;
    StoredVolumes::write(engine(), StoredVolumes::kMusicKey, val);
    // In this scene only gp follows the slider; in any other scene the three menu sources do. The
    // group left out keeps its old volume until its play method sets it: a move to 0.3 in the
    // level reaches SelectionScreenMusic when PlaySelectionScreenMusic next runs.
    if (StoredVolumes::sceneIs(engine(), SceneNames::kLevel1)) {
        gp->setVolume(val);
    } else {
        MainMenuMusic->setVolume(val);
        HeliSound->setVolume(val);
        SelectionScreenMusic->setVolume(val);
    }
}

// Cues take the new volume the next time they play.
void soundManagerGamePlay::soundValueChanged(float val) {
    soundValue = val;
    StoredVolumes::write(engine(), StoredVolumes::kEffectsKey, val);
}

// The volume is set before play so that the sound does not begin at the level left from an earlier
// time. This is also what lets soundValueChanged store a value without touching a source.
void soundManagerGamePlay::playAt(const engine::Ref<engine::AudioSource>& source, float volume) {
    source->setVolume(volume);
    source->play();
}
