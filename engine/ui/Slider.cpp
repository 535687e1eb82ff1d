/*
 * Keeps a number within a range and reports changes to bindings first, then to listeners. Pointer
 * positions become a fraction of the slider's screen width, pass through setNormalizedValue and
 * setValue, and end in store, which decides whether anything changed. Range and rounding changes
 * compare the value before and after instead.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::describe(TypeBuilder<Slider>& t) {
    t.name("Slider")
        .inherits<Selectable>()
        .field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("value", &Slider::value_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("onValueChanged", &Slider::onValueChanged_)
        .op("setValue", &Slider::setValue);
}

float Slider::constrain(float v) const {
    if (std::isnan(v)) v = minValue_;
    // Sorting the ends lets minValue exceed maxValue; std::clamp needs its low bound no higher
    // than its high one.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

// Scene data may hold a value outside the range; reads see it constrained.
float Slider::value() const {
    return constrain(value_);
}

bool Slider::store(float v) {
    const float next = constrain(v);
    // The comparison uses the constrained value: with 5 loaded into a range of 0 to 1, setting 1
    // is no change, but the raw 5 is still replaced.
    if (next == value()) {
        value_ = next;
        return false;
    }
    value_ = next;
    return true;
}

void Slider::setValue(float v) {
    if (store(v)) notify();
}

void Slider::setValueWithoutNotify(float v) {
    store(v);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as 0.
    if (maxValue_ == minValue_) return 0.0f;
    return (value() - minValue_) / (maxValue_ - minValue_);
}

void Slider::setNormalizedValue(float t) {
    // A reversed range works too: from 10 to 0, t 0.25 gives 7.5.
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, 1.0f));
}

void Slider::setRange(float minValue, float maxValue) {
    // Read under the old range, before the limits move: 8 in 0 to 10 becomes 5 when the range
    // shrinks to 0 to 5, and that notifies.
    const float before = value();
    minValue_ = minValue;
    maxValue_ = maxValue;
    value_ = constrain(value_);
    if (value_ != before) notify();
}

void Slider::setWholeNumbers(bool on) {
    const float before = value();
    wholeNumbers_ = on;
    value_ = constrain(value_);
    if (value_ != before) notify();
}

void Slider::notify() {
    const float v = value_;
    // Iterating a copy keeps the loop valid if an operation edits the bindings.
    const std::vector<Binding> bindings = onValueChanged_;
    for (const Binding& b : bindings) {
        if (std::holds_alternative<std::monostate>(b.arg)) {
            if (Component* c = b.target.get()) c->callOperation(b.operation, OpArg(v));
        } else {
            b.invoke();
        }
    }
    listeners_.notify(*this, "onValueChanged listener", v);
}

void Slider::dragTo(glm::vec2 screenPoint) {
    if (!isInteractable()) return;
    const RectTransform* rect = getComponent<RectTransform>();
    if (!rect) return;
    const Rect r = rect->screenRect();
    if (r.width <= 0.0f) return;
    // With the left edge at 100 and a width of 200, a pointer at x 150 gives 0.25; points past
    // either end clamp.
    setNormalizedValue((screenPoint.x - r.x) / r.width);
}

}  // namespace engine
