/*
 * Routes each SDL event to the engine's input mapper. Mouse and finger events go straight there as
 * pointer positions in drawable pixels. Keys, pad buttons and pad axes are first looked up in the
 * bindings, and the bound ones meet in source(), which tracks what holds each control and passes
 * on only the first press and the last release. The sets of held inputs outlive a single event, so
 * releaseAll() can undo them when focus is lost.
 */
#include "app/window/InputTranslator.h"

#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"

#include <algorithm>

namespace window {

namespace {

// An axis pushed past this works its control; it lets go below the lower mark, so a trigger
// resting near the line does not chatter.
constexpr float kAxisPress = 0.5f;
constexpr float kAxisRelease = 0.35f;

// SDL's range is lopsided: -32768 / 32767 falls just below -1, so the clamp brings it back to
// exactly -1.
float axisValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

// The bindings are kept by reference and must outlive this object. The held sets are sized here,
// one per control, so the controls have to be loaded first and their number must not change
// afterwards.
InputTranslator::InputTranslator(const KeyBindings& bindings)
    : bindings_(bindings), slotOf_([](SDL_JoystickID) { return 0; }), held_(bindings.controls().size()) {}

// The floor of 1 keeps a window of zero size from dividing by zero. A window of 800x600 with a
// 1600x1200 drawable gives a scale of 2, so the mouse at (100, 50) becomes pixel (200, 100).
void InputTranslator::setViewport(glm::vec2 windowSize, glm::vec2 drawableSize) {
    const glm::vec2 w = glm::max(windowSize, glm::vec2(1.0f));
    drawable_ = glm::max(drawableSize, glm::vec2(1.0f));
    scale_ = drawable_ / w;
}

KeyBindings::Action InputTranslator::translate(const SDL_Event& event, engine::InputMapper& input) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return key(event.key, input);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseButton(event.button, input);
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id; the finger events already
            // carry them, so they would count twice.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                const glm::vec2 p =
                    toPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                input.pointerMove(p.x, p.y, 0);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            finger(event.tfinger, input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return padButton(event.cbutton, input);
        case SDL_CONTROLLERAXISMOTION:
            return padAxis(event.caxis, input);
        default:
            break;
    }
    return KeyBindings::Action::None;
}

KeyBindings::Action InputTranslator::key(const SDL_KeyboardEvent& e, engine::InputMapper& input) {
    // Auto-repeat is not a new press.
    if (e.repeat) return KeyBindings::Action::None;
    const bool down = e.type == SDL_KEYDOWN;
    const int control = bindings_.controlForKey(e.keysym.sym);
    if (control >= 0) return source(control, "key " + std::to_string(e.keysym.sym), down, input);
    const std::string name = engine::Input::normalizeKeyName(SDL_GetKeyName(e.keysym.sym));
    // A key whose name some control presses is dropped here, or the old key would go on working
    // after the player had moved that control to another one.
    if (name.empty() || bindings_.isControlKey(name)) return KeyBindings::Action::None;
    if (down) {
        // Remembered so that a release is sent only for a press that went through, even if the
        // window gained focus with the key already down.
        passedKeys_.insert(name);
        input.keyDown(name);
    } else if (passedKeys_.erase(name)) {
        input.keyUp(name);
    }
    return KeyBindings::Action::None;
}

void InputTranslator::mouseButton(const SDL_MouseButtonEvent& e, engine::InputMapper& input) {
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
    const glm::vec2 p = toPixels(static_cast<float>(e.x), static_cast<float>(e.y));
    if (e.type == SDL_MOUSEBUTTONDOWN)
        input.pointerDown(p.x, p.y, 0);
    else
        input.pointerUp(p.x, p.y, 0);
}

void InputTranslator::finger(const SDL_TouchFingerEvent& e, engine::InputMapper& input) {
    auto it = fingers_.find(e.fingerId);
    if (e.type == SDL_FINGERDOWN && it == fingers_.end()) {
        // The lowest pointer id no finger holds: the first finger is the primary pointer.
        int id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; }))
            ++id;
        it = fingers_.emplace(e.fingerId, id).first;
    }
    // A motion or release from a finger whose press was not seen has no pointer id and is dropped.
    if (it == fingers_.end()) return;
    const float x = std::clamp(e.x, 0.0f, 1.0f), y = std::clamp(e.y, 0.0f, 1.0f);
    if (e.type == SDL_FINGERMOTION) {
        input.pointerMove(x * drawable_.x, y * drawable_.y, it->second);
        return;
    }
    // touch() is given the position as a 0 to 1 fraction plus the drawable size, while
    // pointerMove() above gets pixels. The id is freed only after the release has been sent with
    // it.
    input.touch(it->second, e.type == SDL_FINGERDOWN, x, y, drawable_.x, drawable_.y);
    if (e.type == SDL_FINGERUP) fingers_.erase(it);
}

KeyBindings::Action InputTranslator::padButton(const SDL_ControllerButtonEvent& e,
                                               engine::InputMapper& input) {
    const int pad = slotOf_(e.which);
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    const int control = bindings_.controlForButton(static_cast<SDL_GameControllerButton>(e.button));
    if (control < 0) return KeyBindings::Action::None;
    return source(control, "pad " + std::to_string(pad) + " button " + std::to_string(e.button), down, input);
}

KeyBindings::Action InputTranslator::padAxis(const SDL_ControllerAxisEvent& e, engine::InputMapper& input) {
    const int pad = slotOf_(e.which);
    const auto axis = static_cast<SDL_GameControllerAxis>(e.axis);
    const float v = axisValue(e.value);
    // A stick's analogue value is passed on at every motion; the same axis may also work controls
    // as a button in the loop below.
    if (const KeyBindings::Stick* stick = bindings_.stickFor(axis))
        input.gamepadAxis(stick->axis, v, pad, stick->invert);
    KeyBindings::Action action = KeyBindings::Action::None;
    for (const auto& [in, control] : bindings_.axisInputs()) {
        if (in.axis != axis) continue;
        // The sign is part of the id because the two halves of an axis are separate inputs, each
        // with its own pushed state.
        const std::string id =
            "pad " + std::to_string(pad) + " axis " + std::to_string(axis) + (in.direction < 0 ? "-" : "+");
        // Turns the bound half positive: a value of -0.6 on a negative input gives 0.6, which is
        // past the press mark. Falling back to 0.4 keeps it pressed, yet 0.4 reached from rest
        // does not press it.
        const float pushed = v * static_cast<float>(in.direction);
        const bool was = pushedAxes_.contains(id);
        const bool now = was ? pushed > kAxisRelease : pushed > kAxisPress;
        if (now == was) continue;
        if (now)
            pushedAxes_.insert(id);
        else
            pushedAxes_.erase(id);
        const KeyBindings::Action a = source(control, id, now, input);
        if (a != KeyBindings::Action::None) action = a;
    }
    return action;
}

// The id names the physical input, so two inputs on one control stay apart. With a key and a pad
// button both held, letting go of the key leaves the button in the set and no key up is sent.
KeyBindings::Action InputTranslator::source(int control, const std::string& id, bool down,
                                            engine::InputMapper& input) {
    std::set<std::string>& holders = held_.at(static_cast<std::size_t>(control));
    const bool wasHeld = !holders.empty();
    if (down)
        holders.insert(id);
    else
        holders.erase(id);
    const bool isHeld = !holders.empty();
    if (wasHeld == isHeld) return KeyBindings::Action::None;
    const KeyBindings::Control& c = bindings_.controls().at(static_cast<std::size_t>(control));
    // Window actions are answered once, on the press; they send no game key, and their release
    // answers None.
    if (c.action != KeyBindings::Action::None) return isHeld ? c.action : KeyBindings::Action::None;
    if (isHeld)
        input.keyDown(c.key);
    else
        input.keyUp(c.key);
    return KeyBindings::Action::None;
}

void InputTranslator::releaseAll(engine::InputMapper& input) {
    for (std::size_t i = 0; i < held_.size(); ++i) {
        const KeyBindings::Control& c = bindings_.controls()[i];
        // Controls for window actions have no game key, so for them only the held set is emptied.
        if (!held_[i].empty() && !c.key.empty()) input.keyUp(c.key);
        held_[i].clear();
    }
    for (const std::string& k : passedKeys_) input.keyUp(k);
    passedKeys_.clear();
    pushedAxes_.clear();
}

}  // namespace window
