#include "engine/ui/Button.h"

namespace engine {

void Button::describe(TypeBuilder<Button>& t) {
    t.name("Button")
        .inherits<Selectable>()
        .field("onClick", &Button::onClick_)
        .field("onPress", &Button::onPress_)
        .field("onRelease", &Button::onRelease_)
        .field("cancel", &Button::cancel_);
}

bool Button::click() {
    return deliver(onClick_, clickListeners_, "onClick listener");
}
bool Button::press() {
    // Held before the bindings run, so one that hides the button leaves it let go.
    if (isInteractable()) held_ = true;
    return deliver(onPress_, pressListeners_, "onPress listener");
}

bool Button::release() {
    held_ = false;
    return deliver(onRelease_, releaseListeners_, "onRelease listener");
}

bool Button::deliver(const std::vector<Binding>& bindings, const ListenerList<>& listeners,
                     std::string_view moment) {
    if (!isInteractable()) return false;
    // Destruction waits for the end of the frame, so both lists outlive a binding that destroys us.
    invokeAll(bindings);
    listeners.notify(*this, moment);
    return true;
}

}  // namespace engine
