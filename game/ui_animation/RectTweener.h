#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/RectTransform.h"
#include "game/ui_animation/TweenType.h"

#include <glm/glm.hpp>

// One authored tween of a UI element's scale, anchored position or rotation, replayed on every
// activation in real time.
class RectTweener : public engine::Component {
public:
    TweenType tweenType = TweenType::Scale;
    bool isLoop = false;
    float delay = 0.0f;
    float duration = 1.0f;
    glm::vec3 startVector{0.0f};
    glm::vec3 endVector{0.0f};
    engine::LoopType loopType = engine::LoopType::Restart;
    engine::RotateMode rotateMode = engine::RotateMode::Fast;
    engine::Ease ease = engine::Ease::Linear;
    engine::Ref<engine::RectTransform> rect;

    static void describe(engine::TypeBuilder<RectTweener>& t);

    void onActivate() override;

private:
    engine::Tween start();
};
