/*
 * Sweeps a strip from its start to its end position in real time on each activation. The settings
 * come from SweepSettings, which also decides the loop count. Axes switched off there keep the
 * strip's current coordinate throughout.
 */
#include "game/ui_animation/btnShine.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui_animation/Tweens.h"

void btnShine::describe(engine::TypeBuilder<btnShine>& t) {
    t.name("btnShine");
    SweepSettings::describeOn(t);
}

void btnShine::onActivate() {
    engine::RectTransform& rect = object().require<engine::RectTransform>();
    const glm::vec2 current = rect.anchoredPosition();
    const glm::vec2 start{isX ? startX : current.x, isY ? startY : current.y};
    rect.setAnchoredPosition(start);
    const glm::vec2 end{isX ? endX : start.x, isY ? endY : start.y};
    ui_animation::tweens(*this)
        .anchorMove(rect, end, duration)
        .setLoops(loops())
        .setUpdate(engine::UpdateClock::Real)
        .play();
}
