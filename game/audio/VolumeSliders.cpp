#include "game/audio/VolumeSliders.h"

#include "game/audio/soundManagerGamePlay.h"

void VolumeSliders::describe(engine::TypeBuilder<VolumeSliders>& t) {
    t.name("VolumeSliders")
        .field("musicSlider", &VolumeSliders::musicSlider)
        .field("soundSlider", &VolumeSliders::soundSlider)
        .field("soundManager", &VolumeSliders::soundManager);
}

// Without notifying: the volumes are already these, and a write would only repeat them.
void VolumeSliders::onActivate() {
    musicSlider->setValueWithoutNotify(soundManager->musicValue);
    soundSlider->setValueWithoutNotify(soundManager->soundValue);
}
