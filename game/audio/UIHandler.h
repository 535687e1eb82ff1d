#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundManager.h"

// Binds the menu's volume sliders and click cue to the menu sound manager.
class UIHandler : public engine::Component {
public:
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<SoundManager> soundManager;

    static void describe(engine::TypeBuilder<UIHandler>& t);

    void onStart() override;

    void MusicSliderValueChanged();
    void SoundSliderValueChanged();
    void ButtonClicked();
};
