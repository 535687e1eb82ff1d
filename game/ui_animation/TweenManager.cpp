/*
 * Replays a UI element's entrance whenever it is activated. onActivate fetches the element's
 * RectTransform, kills the tweens still running on it, then starts whichever of the position,
 * scale and fade channels are switched on. A channel writes its start value straight away and
 * leaves the rest to the tween system, so the start pose already shows while that channel's delay
 * runs. The channels run side by side and share one duration.
 */
#include "game/ui_animation/TweenManager.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui_animation/Tweens.h"

void TweenManager::describe(engine::TypeBuilder<TweenManager>& t) {
    t.name("TweenManager")
        .field("isScale", &TweenManager::isScale)
        .field("isScaleLoop", &TweenManager::isScaleLoop)
        .field("startScale", &TweenManager::startScale)
        .field("endScale", &TweenManager::endScale)
        .field("delayDuration", &TweenManager::delayDuration)
        .field("isPosition", &TweenManager::isPosition)
        .field("isLoopable", &TweenManager::isLoopable)
        .field("positionDelay", &TweenManager::positionDelay)
        .field("isX", &TweenManager::isX)
        .field("startX", &TweenManager::startX)
        .field("endX", &TweenManager::endX)
        .field("isY", &TweenManager::isY)
        .field("startY", &TweenManager::startY)
        .field("endY", &TweenManager::endY)
        .field("isFade", &TweenManager::isFade)
        .field("isLoop", &TweenManager::isLoop)
        .field("fadeDelay", &TweenManager::fadeDelay)
        .field("startFadeVal", &TweenManager::startFadeVal)
        .field("endFadeVal", &TweenManager::endFadeVal)
        .field("duration", &TweenManager::duration)
        .field("ease", &TweenManager::ease, &engine::easeEnumInfo())
        .field("rect", &TweenManager::rect);
}

void TweenManager::onActivate() {
    // Has to come first: both the kill below and playPosition go through rect.
    rect = object().require<engine::RectTransform>();
    // A fade targets the canvas group, so it survives this kill and a re-activation doubles it.
    ui_animation::tweens(*this).kill(*rect);
    if (isPosition) playPosition();
    if (isScale) playScale();
    if (isFade) playFade();
}

void TweenManager::playPosition() {
    const glm::vec2 current = rect->anchoredPosition();
    // An axis that is switched off keeps its present place. At (30, 50) with only isY on, startY
    // -200 and endY 0, the move runs from (30, -200) to (30, 0).
    const glm::vec2 start{isX ? startX : current.x, isY ? startY : current.y};
    rect->setAnchoredPosition(start);
    const glm::vec2 end{isX ? endX : start.x, isY ? endY : start.y};
    ui_animation::tweens(*this)
        .anchorMove(*rect, end, duration)
        .setEase(ease)
        .setUpdate(engine::UpdateClock::Real)
        .setLoops(ui_animation::loopsOf(isLoopable, 0))
        .setDelay(positionDelay)
        .play();
}

// Scales all axes alike. The authored ease is not passed on here; it shapes only the position and
// fade channels.
void TweenManager::playScale() {
    object().transform().setLocalScale(glm::vec3(startScale));
    ui_animation::tweens(*this)
        .scale(object(), glm::vec3(endScale), duration)
        .setUpdate(engine::UpdateClock::Real)
        .setDelay(delayDuration)
        .setLoops(ui_animation::loopsOf(isScaleLoop, 0))
        .play();
}

void TweenManager::playFade() {
    engine::CanvasGroup* group = object().getComponent<engine::CanvasGroup>();
    // The canvas group is optional: without one the fade is skipped, and position and scale still
    // play.
    if (!group) return;
    group->setAlpha(startFadeVal);
    ui_animation::tweens(*this)
        .fade(*group, endFadeVal, duration)
        .setDelay(fadeDelay)
        .setEase(ease)
        .setLoops(ui_animation::loopsOf(isLoop, 0))
        .setUpdate(engine::UpdateClock::Real)
        .play();
}
