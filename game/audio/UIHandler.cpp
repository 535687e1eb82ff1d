/*
 * Passes slider moves and button clicks on to the sound manager, and at start sets the sliders the
 * other way, from the manager's volumes. The volumes live in the manager; this class keeps no
 * copy.
 */
#include "game/audio/UIHandler.h"

void UIHandler::describe(engine::TypeBuilder<UIHandler>& t) {
    t.name("UIHandler")
        .field("musicSlider", &UIHandler::musicSlider)
        .field("soundSlider", &UIHandler::soundSlider)
        .field("soundManager", &UIHandler::soundManager)
        .op("MusicSliderValueChanged", &UIHandler::MusicSliderValueChanged)
        .op("SoundSliderValueChanged", &UIHandler::SoundSliderValueChanged)
        .op("ButtonClicked", &UIHandler::ButtonClicked);
}

// The sliders' bindings run here too when the stored volumes differ from the authored values.
void UIHandler::onStart() {
    // The manager's onCreate has to have run by now, since it reads the stored volumes; otherwise
    // the slider would take an older value and its binding could store that.
    musicSlider->setValue(soundManager->musicValue);
    soundSlider->setValue(soundManager->soundValue);
    soundManager->PlayMainMenuMusic();
}

void UIHandler::MusicSliderValueChanged() {
    soundManager->musicValueChanged(musicSlider->value());
}

void UIHandler::SoundSliderValueChanged() {
    soundManager->soundValueChanged(soundSlider->value());
}

void UIHandler::ButtonClicked() {
    soundManager->PlayButtonClickSound();
}
