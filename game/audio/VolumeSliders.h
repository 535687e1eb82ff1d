#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

class soundManagerGamePlay;

// Puts a panel's volume sliders where the volumes stand each time the panel opens, so a slider
// never shows an authored value while another volume plays; moving them still goes through the
// sound manager's bindings.
class VolumeSliders : public engine::Component {
public:
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<soundManagerGamePlay> soundManager;

    static void describe(engine::TypeBuilder<VolumeSliders>& t);

    void onActivate() override;
};
