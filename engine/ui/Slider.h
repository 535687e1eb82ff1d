#pragma once

#include "engine/core/Binding.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine {

// A value in [minValue, maxValue], dragged left to right. Setting a different value notifies the
// value-changed bindings and listeners once; setting the current value notifies nothing. A binding
// without a fixed argument receives the new value.
class Slider : public Selectable {
public:
    static void describe(TypeBuilder<Slider>& t);

    float value() const;
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Keeps the value inside the new range, notifying if that moves it.
    void setRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);

    void addValueChangedListener(std::function<void(float)> listener) { listeners_.add(std::move(listener)); }
    std::vector<Binding>& onValueChanged() { return onValueChanged_; }

    void onPointerDown(glm::vec2 screenPoint) override { dragTo(screenPoint); }
    void onPointerDrag(glm::vec2 screenPoint) override { dragTo(screenPoint); }

private:
    float constrain(float v) const;
    bool store(float v);
    void notify();
    void dragTo(glm::vec2 screenPoint);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    std::vector<Binding> onValueChanged_;
    ListenerList<float> listeners_;
};

}  // namespace engine
