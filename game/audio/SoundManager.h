#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

// The menu's small sound manager: the same two stored volumes as the gameplay one, other defaults.
class SoundManager : public engine::Component {
public:
    engine::Ref<engine::AudioSource> MainMenuMusic;
    engine::Ref<engine::AudioSource> GamePlayMusic;
    engine::Ref<engine::AudioSource> ButtonClickSound;
    float musicValue = 0.0f;
    float soundValue = 0.0f;

    static void describe(engine::TypeBuilder<SoundManager>& t);

    void onCreate() override;
    void onActivate() override;
    void onDestroy() override;

    void PlayMainMenuMusic();
    void PlayButtonClickSound();
    void musicValueChanged(float val);
    void soundValueChanged(float val);

private:
    void logStoredVolumes();
};
