/*
 * Plays a scene object's move and scale-in on activation, both in local space. onActivate puts the
 * object at its start values at once and lets the tween system carry it to the end values. The two
 * parts are independent and share one duration.
 */
#include "game/ui_animation/TweenManager3D.h"

#include "engine/core/SceneObject.h"
#include "game/ui_animation/Tweens.h"

void TweenManager3D::describe(engine::TypeBuilder<TweenManager3D>& t) {
    t.name("TweenManager3D")
        .field("isScale", &TweenManager3D::isScale)
        .field("startScale", &TweenManager3D::startScale)
        .field("isPosition", &TweenManager3D::isPosition)
        .field("isX", &TweenManager3D::isX)
        .field("startX", &TweenManager3D::startX)
        .field("endX", &TweenManager3D::endX)
        .field("isY", &TweenManager3D::isY)
        .field("startY", &TweenManager3D::startY)
        .field("endY", &TweenManager3D::endY)
        .field("isZ", &TweenManager3D::isZ)
        .field("startZ", &TweenManager3D::startZ)
        .field("endZ", &TweenManager3D::endZ)
        .field("duration", &TweenManager3D::duration)
        .field("ease", &TweenManager3D::ease, &engine::easeEnumInfo());
}

void TweenManager3D::onActivate() {
    rect = &transform();
    engine::TweenSystem& tweens = ui_animation::tweens(*this);
    if (isPosition) {
        const glm::vec3 current = rect->localPosition();
        // Switched-off axes hold their current value through both start and end, so the tween
        // leaves them where they are.
        const glm::vec3 start{isX ? startX : current.x, isY ? startY : current.y, isZ ? startZ : current.z};
        rect->setLocalPosition(start);
        const glm::vec3 end{isX ? endX : start.x, isY ? endY : start.y, isZ ? endZ : start.z};
        tweens.localMove(object(), end, duration).setEase(ease).play();
    }
    // The scale always ends at 1, whatever scale the object had before; only the move uses ease.
    if (isScale) {
        rect->setLocalScale(glm::vec3(startScale));
        tweens.scale(object(), glm::vec3(1.0f), duration).play();
    }
}
