/*
 * Sets up one authored tween afresh on each activation. start() writes the start value and creates
 * the tween for the chosen property, and onActivate then adds ease, clock, loops and delay before
 * playing it. Because the start value is written at once, the element already shows it while the
 * delay runs.
 */
#include "game/ui_animation/RectTweener.h"

#include "engine/core/SceneObject.h"
#include "game/ui_animation/Tweens.h"

void RectTweener::describe(engine::TypeBuilder<RectTweener>& t) {
    t.name("RectTweener")
        .field("tweenType", &RectTweener::tweenType, &tweenTypeEnumInfo())
        .field("isLoop", &RectTweener::isLoop)
        .field("delay", &RectTweener::delay)
        .field("duration", &RectTweener::duration)
        .field("startVector", &RectTweener::startVector)
        .field("endVector", &RectTweener::endVector)
        .field("loopType", &RectTweener::loopType, &engine::loopTypeEnumInfo())
        .field("rotateMode", &RectTweener::rotateMode, &engine::rotateModeEnumInfo())
        .field("ease", &RectTweener::ease, &engine::easeEnumInfo())
        .field("rect", &RectTweener::rect);
}

void RectTweener::onActivate() {
    // Replaces any authored rect with the object's own, and must come before the kill and start(),
    // which both dereference it.
    rect = object().require<engine::RectTransform>();
    // Comes before start(), because a kill after it could take the new tween as well.
    ui_animation::tweens(*this).kill(*rect);
    start()
        .setEase(ease)
        .setUpdate(engine::UpdateClock::Real)
        .setLoops(ui_animation::loopsOf(isLoop, 0), loopType)
        .setDelay(delay)
        .play();
}

engine::Tween RectTweener::start() {
    engine::TweenSystem& tweens = ui_animation::tweens(*this);
    switch (tweenType) {
        // Position works on the anchored position of the rect, while rotation and scale go through
        // the plain transform.
        case TweenType::Position:
            rect->setAnchoredPosition3D(startVector);
            return tweens.anchorMove3D(*rect, endVector, duration);
        case TweenType::Rotation:
            transform().setLocalEulerAngles(startVector);
            return tweens.localRotate(object(), endVector, duration, rotateMode);
        // Scale leaves the switch for the code below, so a value outside the three cases is also
        // handled as a scale.
        case TweenType::Scale:
            break;
    }
    transform().setLocalScale(startVector);
    return tweens.scale(object(), endVector, duration);
}
