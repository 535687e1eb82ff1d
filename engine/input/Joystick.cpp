/*
 * Turns one pointer's position into a stick deflection. track() refits the circle to the layout,
 * then follows the pointer whose id is in pointer_ or, when that is -1, looks for a new press to
 * take. onActivate() adds the stick to the Input service; onDeactivate() releases and removes it.
 */
#include "engine/input/Joystick.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Joystick::describe(TypeBuilder<Joystick>& t) {
    t.name("Joystick")
        .field("center", &Joystick::center_)
        .field("radius", &Joystick::radius_)
        .op("release", &Joystick::release);
}

void Joystick::setDeflection(float x, float y) {
    // NaN and infinities become 0, because std::clamp would let NaN through.
    auto clampAxis = [](float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; };
    deflection_ = {clampAxis(x), clampAxis(y)};
}

void Joystick::release() {
    pointer_ = -1;
    deflection_ = glm::vec2(0.0f);
}

void Joystick::fitToLayout() {
    // On a canvas the stick is where its rectangle is laid out, whatever the screen size.
    const RectTransform* rect = object().getComponent<RectTransform>();
    if (!rect) return;
    const Rect r = rect->screenRect();
    center_ = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    radius_ = std::min(r.width, r.height) * 0.5f;
}

void Joystick::track(const Input& input) {
    fitToLayout();
    if (pointer_ >= 0) {
        const Input::Pointer* p = input.pointer(pointer_);
        if (!p || !p->held) {
            release();
            return;
        }
        follow(p->position);
        return;
    }
    for (const Input::Pointer& p : input.pointers()) {
        // Requiring a press from this frame keeps a finger that slides in from outside from taking
        // the stick.
        if (p.held && p.downFrame == input.frame() && glm::length(p.position - center_) <= radius_) {
            pointer_ = p.id;
            follow(p.position);
            return;
        }
    }
}

void Joystick::follow(glm::vec2 pointerPosition) {
    if (radius_ <= 0.0f) {
        deflection_ = glm::vec2(0.0f);
        return;
    }
    // At radius 100, a pointer 30 right and 40 above the centre gives (0.3, 0.4); 300 right gives
    // length 3, scaled back to (1, 0).
    glm::vec2 d = (pointerPosition - center_) / radius_;
    d.y = -d.y;
    const float len = glm::length(d);
    deflection_ = len > 1.0f ? d / len : d;
}

void Joystick::onActivate() {
    if (Input* input = engine().service<Input>()) input->addJoystick(*this);
}

void Joystick::onDeactivate() {
    release();
    if (Input* input = engine().service<Input>()) input->removeJoystick(*this);
}

}  // namespace engine
