/*
 * Declares a component whose audio sources and sliders are references filled in from outside, with
 * two volume fields that its methods apply to them. One live manager is reachable through a static
 * reference; the rest work the same but are not registered there.
 */
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

// Music and sound cues of a scene, at the stored music and effects volumes.
class soundManagerGamePlay : public engine::Component {
public:
    // Set in onCreate only when empty, so creation order decides which manager other code reaches.
    static inline engine::Ref<soundManagerGamePlay> instance;

    engine::Ref<engine::AudioSource> MainMenuMusic;
    engine::Ref<engine::AudioSource> SelectionScreenMusic;
    engine::Ref<engine::AudioSource> HeliSound;
    // Both volumes are overwritten in onCreate by the stored values or the defaults.
    float musicValue = 0.0f;
    float soundValue = 0.0f;
    engine::Ref<engine::AudioSource> buttonClicked;
    engine::Ref<engine::AudioSource> levelComplete;
    engine::Ref<engine::AudioSource> levelFail;
    engine::Ref<engine::AudioSource> ringCheckpoint;
    engine::Ref<engine::AudioSource> gp;
    engine::Ref<engine::AudioSource> objDialogue;
    // Set from the volumes in onStart, and only in the Main_Menu scene.
    engine::Ref<engine::Slider> musicBar;
    engine::Ref<engine::Slider> soundBar;

    static void describe(engine::TypeBuilder<soundManagerGamePlay>& t);

    void onCreate() override;
    void onStart() override;

    void PlayMainMenuMusic();
    void PlaySelectionScreenMusic();
    void StopMainMenuMusic();
    void StopSelectionScreenMusic();
    // True plays at the current music volume, false pauses without losing the place.
    void playGp(bool check);
    void playButtonClickedSound();
    void dialogueBoxSound();
    void playLevelComplete();
    void playLevelFail();
    void playRingCheckpoint();
    void musicValueChanged(float val);
    void soundValueChanged(float val);

private:
    static void playAt(const engine::Ref<engine::AudioSource>& source, float volume);
};
