#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "game/ui_animation/TweenType.h"

#include <glm/glm.hpp>

// RectTweener's counterpart for scene objects: local scale, position or Euler angles.
class TransformTweener : public engine::Component {
public:
    TweenType tweenType = TweenType::Scale;
    bool isLoop = false;
    float delay = 0.0f;
    // Zero unless authored, so an unset duration jumps straight to the end.
    float duration = 0.0f;
    glm::vec3 startVector{0.0f};
    glm::vec3 endVector{0.0f};
    engine::LoopType loopType = engine::LoopType::Restart;
    engine::Ease ease = engine::Ease::Linear;

    static void describe(engine::TypeBuilder<TransformTweener>& t);

    void onActivate() override;

private:
    engine::Tween start();
};
