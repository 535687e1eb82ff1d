/*
 * Stores an on/off state and reports each change made through setIsOn, which click also uses, to
 * bindings and then listeners.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::describe(TypeBuilder<Toggle>& t) {
    t.name("Toggle")
        .inherits<Selectable>()
        .field("isOn", &Toggle::isOn_)
        .field("onValueChanged", &Toggle::onValueChanged_)
        .op("setIsOn", &Toggle::setIsOn);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // The state changes before anyone is told, so a callback reads the new one, and setting that
    // same state again returns at once.
    isOn_ = on;
    const std::vector<Binding> bindings = onValueChanged_;
    for (const Binding& b : bindings) {
        if (std::holds_alternative<std::monostate>(b.arg)) {
            if (Component* c = b.target.get()) c->callOperation(b.operation, OpArg(on));
        } else {
            b.invoke();
        }
    }
    listeners_.notify(*this, "onValueChanged listener", on);
}

bool Toggle::click() {
    if (!isInteractable()) return false;
    setIsOn(!isOn_);
    return true;
}

}  // namespace engine
