#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <string>

// The simple three-button rate dialog: rate now, not now, never.
class rateUs : public engine::Component {
public:
    engine::Ref<engine::SceneObject> RateUsDialogue;
    engine::Ref<engine::AudioSource> ButtonClick;
    std::string storePageUrl;

    static void describe(engine::TypeBuilder<rateUs>& t);

    void RateUsClicked();
    void NotNowClicked();
    void NeverClicked();
};
