/*
 * Routes pointer input to controls. A hit test finds the topmost element that takes pointers, then
 * climbs to the nearest usable Selectable. pointerDown remembers that control in pressed_, and
 * moves and the release go to it wherever the pointer has gone.
 */
#include "engine/ui/UiEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool takesPointer(const SceneObject& o) {
    for (const Image* image : o.getComponents<Image>())
        if (image->enabled() && image->raycastTarget()) return true;
    for (const Text* text : o.getComponents<Text>())
        if (text->enabled() && text->raycastTarget()) return true;
    // Only enabled() counts here, so a control with interactable off still covers what lies below
    // it.
    for (const Selectable* s : o.getComponents<Selectable>())
        if (s->enabled()) return true;
    return false;
}

// The last hit in hierarchy order, over the current scene and then the survivors.
const SceneObject* topmostAt(Engine& engine, glm::vec2 point) {
    const SceneObject* hit = nullptr;
    const auto visit = [&](SceneObject& o) {
        if (!o.activeInHierarchy() || !takesPointer(o)) return;
        const RectTransform* rect = o.getComponent<RectTransform>();
        if (!rect || !rect->enabled() || !rect->screenContains(point)) return;
        if (!CanvasGroup::blocksRaycastsAt(o)) return;
        // Later visits overwrite earlier ones, so the last match wins.
        hit = &o;
    };
    engine.scene().forEachObject(visit);
    engine.survivors().forEachObject(visit);
    return hit;
}

}  // namespace

const SceneObject* UiEvents::elementAt(glm::vec2 screenPoint) const {
    return topmostAt(engine_, screenPoint);
}

Selectable* UiEvents::hitTest(glm::vec2 screenPoint) const {
    const SceneObject* hit = topmostAt(engine_, screenPoint);
    if (!hit) return nullptr;
    // A press on a picture inside a button reaches the button. If no ancestor has a usable control
    // the result is null, and elements beneath are not tried.
    for (const SceneObject* o = hit; o; o = o->parent())
        for (Selectable* s : o->getComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

void UiEvents::pointerDown(glm::vec2 screenPoint) {
    // A miss stores null, which also drops an earlier press.
    pressed_.reset(hitTest(screenPoint));
    if (Selectable* s = pressed_.get()) s->onPointerDown(screenPoint);
}

void UiEvents::pointerMove(glm::vec2 screenPoint) {
    if (Selectable* s = pressed_.get()) s->onPointerDrag(screenPoint);
}

void UiEvents::pointerUp(glm::vec2 screenPoint) {
    Selectable* s = pressed_.get();
    pressed_.reset();
    if (!s) return;
    Ref<Selectable> keep(s);
    s->onPointerUp(screenPoint);
    // The handler above may have destroyed the control, so keep is tested again. A click needs the
    // release to land on the pressed control.
    if (keep && hitTest(screenPoint) == keep.get()) keep->onPointerClick(screenPoint);
}

}  // namespace engine
