#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// Base of the controls a pointer can work: buttons, sliders, toggles. UiEvents delivers pointer
// events to them; they act only while interactable (see isInteractable).
class Selectable : public Component {
public:
    static void describe(TypeBuilder<Selectable>& t);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Its own flag, enabled and active in the hierarchy, and no non-interactable canvas group above.
    bool isInteractable() const;

    // Pointer events in screen pixels, from UiEvents.
    virtual void onPointerDown(glm::vec2 /*screenPoint*/) {}
    virtual void onPointerDrag(glm::vec2 /*screenPoint*/) {}
    virtual void onPointerUp(glm::vec2 /*screenPoint*/) {}
    virtual void onPointerClick(glm::vec2 /*screenPoint*/) {}

private:
    bool interactable_ = true;
};

}  // namespace engine
