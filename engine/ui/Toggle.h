#pragma once

#include "engine/core/Binding.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine {

// An on/off switch; a click flips it while interactable. A change notifies the value-changed
// bindings (a binding without a fixed argument receives the new state) and listeners once.
class Toggle : public Selectable {
public:
    static void describe(TypeBuilder<Toggle>& t);

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }

    void addValueChangedListener(std::function<void(bool)> listener) { listeners_.add(std::move(listener)); }
    std::vector<Binding>& onValueChanged() { return onValueChanged_; }

    bool click();
    void onPointerClick(glm::vec2) override { click(); }

private:
    bool isOn_ = false;
    std::vector<Binding> onValueChanged_;
    ListenerList<bool> listeners_;
};

}  // namespace engine
