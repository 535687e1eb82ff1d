/*
 * Replays one authored tween of its own object on every activation, in real time. start() places
 * the object at startVector and returns a tween to endVector, and tweenType decides which local
 * property the two vectors describe. The remaining settings are the same for all three kinds, so
 * onActivate applies them to whatever start() returns.
 */
#include "game/ui_animation/TransformTweener.h"

#include "engine/core/SceneObject.h"
#include "game/ui_animation/Tweens.h"

void TransformTweener::describe(engine::TypeBuilder<TransformTweener>& t) {
    t.name("TransformTweener")
        .field("tweenType", &TransformTweener::tweenType, &tweenTypeEnumInfo())
        .field("isLoop", &TransformTweener::isLoop)
        .field("delay", &TransformTweener::delay)
        .field("duration", &TransformTweener::duration)
        .field("startVector", &TransformTweener::startVector)
        .field("endVector", &TransformTweener::endVector)
        .field("loopType", &TransformTweener::loopType, &engine::loopTypeEnumInfo())
        .field("ease", &TransformTweener::ease, &engine::easeEnumInfo());
}

void TransformTweener::onActivate() {
    // Clears the way for the replay and has to precede start(), or the fresh tween could be killed
    // too.
    ui_animation::tweens(*this).kill(object());
    start()
        .setEase(ease)
        .setUpdate(engine::UpdateClock::Real)
        .setLoops(ui_animation::loopsOf(isLoop, 0), loopType)
        .setDelay(delay)
        .play();
}

engine::Tween TransformTweener::start() {
    engine::TweenSystem& tweens = ui_animation::tweens(*this);
    switch (tweenType) {
        case TweenType::Position:
            // Both the start value and the tween are in the parent's space, so the object keeps
            // following a parent that moves.
            transform().setLocalPosition(startVector);
            return tweens.localMove(object(), endVector, duration);
        case TweenType::Rotation:
            transform().setLocalEulerAngles(startVector);
            // The rotate mode is fixed here and is not an authored field.
            return tweens.localRotate(object(), endVector, duration, engine::RotateMode::Fast);
        case TweenType::Scale:
            break;
    }
    // Reached by Scale and by an unlisted enum value, so every path returns a tween for onActivate
    // to configure.
    transform().setLocalScale(startVector);
    return tweens.scale(object(), endVector, duration);
}
