/*
 * Writes a start scale on activation and tweens to an end scale, with a switched-off axis held at
 * its current value.
 */
#include "game/ui_animation/ScaleTween.h"

#include "engine/core/SceneObject.h"
#include "game/ui_animation/Tweens.h"

void ScaleTween::describe(engine::TypeBuilder<ScaleTween>& t) {
    t.name("ScaleTween");
    SweepSettings::describeOn(t);
}

void ScaleTween::onActivate() {
    const glm::vec3 current = transform().localScale();
    // With only isX on, startX 0, endX 1 and a current scale of (2, 3, 1), start is (0, 3, 0) and
    // end is (1, 3, 0).
    const glm::vec3 start{isX ? startX : current.x, isY ? startY : current.y, 0.0f};
    transform().setLocalScale(start);
    const glm::vec3 end{isX ? endX : start.x, isY ? endY : start.y, 0.0f};
    ui_animation::tweens(*this)
        .scale(object(), end, duration)
        .setLoops(loops())
        .setUpdate(engine::UpdateClock::Real)
        .play();
}
