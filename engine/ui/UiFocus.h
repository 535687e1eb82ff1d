#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Engine;

// The one keyboard and gamepad focus among the buttons a pointer could click now: those active,
// interactable and topmost at their own centre, so a dialog or loading overlay hides what lies
// under it. Moves go by screen direction, Tab goes in hierarchy order, submit clicks the focused
// button and cancel the topmost reachable button marked cancel. A service (engine.provide);
// the GUI drawing asks it what to highlight.
class UiFocus {
public:
    explicit UiFocus(Engine& engine) : engine_(engine) {}

    // The focused button while it is still reachable; nullptr otherwise.
    Button* focused() const;
    // The highlight is shown from the first focus key until the pointer is used again.
    bool shown() const { return shown_ && focused() != nullptr; }
    void hide() { shown_ = false; }

    // Screen direction, y down. Without a focus, or with the focus hidden, the first reachable
    // button takes it.
    void move(glm::vec2 direction);
    void next(bool backwards = false);
    bool submit();
    bool cancel();
    void setFocused(Button* button);

    // Reachable clickable buttons, in hierarchy order.
    std::vector<Button*> reachable() const;
    // Whether a hold-only control (a pedal, a steering button) is reachable: then direction keys
    // drive rather than move the focus.
    bool holdControlsReachable() const;

private:
    bool reachableNow(const Button& button) const;
    // Takes the focus for the first reachable button when there is none; true when it did.
    bool focusFirstIfNone();

    Engine& engine_;
    Ref<Button> focused_;
    bool shown_ = false;
};

}  // namespace engine
