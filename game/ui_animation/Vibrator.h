#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

// An attention wiggle and a breathing pulse on a button, in game time, for as long as it is active.
class Vibrator : public engine::Component {
public:
    float targetScale = 1.1f;
    std::int32_t numberOfLoops = 10;
    engine::Ref<engine::RectTransform> myTransform;

    static constexpr float kSwing = 15.0f;
    static constexpr float kSwingSeconds = 0.075f;
    static constexpr float kWiggleGap = 1.5f;

    static void describe(engine::TypeBuilder<Vibrator>& t);

    void onActivate() override;
    void onDeactivate() override;
    void Animate(float delay);
    void Scale();
};
