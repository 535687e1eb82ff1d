/*
 * Registers the interactable flag and combines it with the component's active state and the canvas
 * groups above it.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::describe(TypeBuilder<Selectable>& t) {
    t.name("Selectable").field("interactable", &Selectable::interactable_);
}

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::interactableAt(object());
}

}  // namespace engine
