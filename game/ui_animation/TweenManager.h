#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

// The general UI entrance: position, scale and fade channels replayed on every activation, in
// real time so pause panels animate too.
class TweenManager : public engine::Component {
public:
    bool isScale = false;
    bool isScaleLoop = false;
    float startScale = 2.0f;
    float endScale = 1.0f;
    float delayDuration = 0.0f;
    bool isPosition = true;
    bool isLoopable = false;
    float positionDelay = 0.0f;
    bool isX = false;
    float startX = 0.0f;
    float endX = 0.0f;
    bool isY = true;
    float startY = 0.0f;
    float endY = 0.0f;
    bool isFade = false;
    bool isLoop = false;
    float fadeDelay = 0.0f;
    float startFadeVal = 1.0f;
    float endFadeVal = 0.0f;
    float duration = 1.0f;
    engine::Ease ease = engine::Ease::Linear;
    engine::Ref<engine::RectTransform> rect;

    static void describe(engine::TypeBuilder<TweenManager>& t);

    void onActivate() override;

private:
    void playPosition();
    void playScale();
    void playFade();
};
