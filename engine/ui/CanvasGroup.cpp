/*
 * Works out how opaque, usable and pointer-blocking an object is by walking from it up through its
 * ancestors and combining the enabled groups found there. Results aren't stored on the elements,
 * so a changed group or parent counts from the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.name("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha_)
        .field("interactable", &CanvasGroup::interactable_)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
}

// Scene data writes the field directly, so the read clamps as well.
float CanvasGroup::alpha() const {
    return std::clamp(alpha_, 0.0f, 1.0f);
}

void CanvasGroup::setAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

float CanvasGroup::alphaAt(const SceneObject& object) {
    float a = 1.0f;
    // The object's own groups count as well: 0.5 on it and 0.5 on its parent give 0.25.
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha();
    return a;
}

// One enabled group that is off settles it; a nearer group that is on can't override it.
bool CanvasGroup::interactableAt(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable_) return false;
    return true;
}

bool CanvasGroup::blocksRaycastsAt(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts_) return false;
    return true;
}

}  // namespace engine
