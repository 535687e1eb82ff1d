#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

#include <glm/glm.hpp>

namespace engine {

class Engine;

// Turns pointer input (screen pixels, top-left origin) into control events. The topmost element
// under the point takes it: later in hierarchy order is drawn on top. Pictures with raycastTarget,
// labels with raycastTarget and controls themselves are targets; the event goes to the control on
// the hit object or its nearest ancestor, so a plain panel on top swallows it. Subtrees under a
// canvas group that does not block raycasts are skipped. A click is a press and a release on the
// same control.
class UiEvents {
public:
    explicit UiEvents(Engine& engine) : engine_(engine) {}

    // The control that a pointer at this point reaches, or nullptr.
    Selectable* hitTest(glm::vec2 screenPoint) const;
    // The topmost element that takes a pointer at this point (a control or a plain picture that
    // swallows it), or nullptr.
    const SceneObject* elementAt(glm::vec2 screenPoint) const;

    void pointerDown(glm::vec2 screenPoint);
    void pointerMove(glm::vec2 screenPoint);
    void pointerUp(glm::vec2 screenPoint);

    Selectable* pressed() const { return pressed_.get(); }

private:
    Engine& engine_;
    Ref<Selectable> pressed_;
};

}  // namespace engine
