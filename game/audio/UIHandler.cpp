#include "game/audio/UIHandler.h"

#include <stdexcept>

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
    musicSlider->setValue(manager().musicValue);
    soundSlider->setValue(manager().soundValue);
    soundManager->PlayMainMenuMusic();
}

void UIHandler::MusicSliderValueChanged() { soundManager->musicValueChanged(musicSlider->value()); }

void UIHandler::SoundSliderValueChanged() { soundManager->soundValueChanged(soundSlider->value()); }

void UIHandler::ButtonClicked() { soundManager->PlayButtonClickSound(); }

// An unset manager is an authoring fault: the reaction ends here.
SoundManager& UIHandler::manager() const {
    if (SoundManager* m = soundManager.get()) return *m;
    throw std::logic_error("UIHandler: soundManager is not set");
}
