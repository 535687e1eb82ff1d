/*
 * Turns queued device events into a state that holds still for a frame. The queue functions only
 * append; beginFrame() raises the frame number, applies the events in order and keeps those that
 * must wait for the next frame. Each press or release is stamped with its frame, and the down and
 * up getters compare that stamp with the current frame, so they answer for the latest
 * beginFrame(). axis() builds on the same state, blending keys with a gamepad stick.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/Joystick.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

struct Alias {
    std::string_view from, to;
};

// Matched after lowercasing, so both sides must be lower case. A name is replaced once, so no
// entry may lead to another alias.
constexpr std::array kAliases{
    Alias{"esc", "escape"},         Alias{"back", "escape"},          Alias{"enter", "return"},
    Alias{"uparrow", "up"},         Alias{"downarrow", "down"},       Alias{"leftarrow", "left"},
    Alias{"rightarrow", "right"},   Alias{"spacebar", "space"},       Alias{"lshift", "left shift"},
    Alias{"rshift", "right shift"}, Alias{"leftshift", "left shift"}, Alias{"rightshift", "right shift"},
    Alias{"ac back", "escape"},
};

// Which events must keep their order: the same key, pointer or button.
std::string targetOf(const std::variant<std::string, int, std::pair<int, int>>& t, char kind) {
    // The kind letter keeps equal names apart: key "1" gives "k1" and pointer 1 gives "p1", while
    // button 3 of pad 0 gives "b0:3".
    if (auto* s = std::get_if<std::string>(&t)) return std::string(1, kind) + *s;
    if (auto* i = std::get_if<int>(&t)) return std::string(1, kind) + std::to_string(*i);
    auto& p = std::get<std::pair<int, int>>(t);
    return std::string(1, kind) + std::to_string(p.first) + ":" + std::to_string(p.second);
}

}  // namespace

Input::Input(Log& log) : log_(log) {
    // Negative keys, positive keys, then the gamepad axis. These entries bypass setAxis(), so
    // their key names are written in normalized form already.
    axes_["Horizontal"] = AxisSource{{"a", "left"}, {"d", "right"}, 0};
    axes_["Vertical"] = AxisSource{{"s", "down"}, {"w", "up"}, 1};
}

Input& Input::install(Engine& engine) {
    // The local pointer ends with this function, so the returned reference is good just as long as
    // the engine keeps its share.
    auto input = std::make_shared<Input>(engine.log());
    engine.provide(input);
    engine.addSystem(*input, SystemSlot::Input);
    return *input;
}

// Gives every spelling of a key one form: " Esc " becomes "esc" and then "escape". The casts to
// unsigned char matter, since the character functions are undefined for negative values.
std::string Input::normalizeKeyName(std::string_view name) {
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Alias& a : kAliases)
        if (lower == a.from) return std::string(a.to);
    return lower;
}

const Input::Button* Input::key(std::string_view name) const {
    auto it = keys_.find(normalizeKeyName(name));
    return it == keys_.end() ? nullptr : &it->second;
}

bool Input::getKey(std::string_view name) const {
    const Button* b = key(name);
    return b && b->held;
}

bool Input::getKeyDown(std::string_view name) const {
    const Button* b = key(name);
    // True for the one frame that applied the press, while held lasts until the release. The test
    // against 0 keeps a zero stamp from matching before the first frame.
    return b && b->downFrame == frame_ && frame_ > 0;
}

bool Input::getKeyUp(std::string_view name) const {
    const Button* b = key(name);
    return b && b->upFrame == frame_ && frame_ > 0;
}

bool Input::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const auto& k) { return k.second.held; });
}

const Input::Pointer* Input::pointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

Input::Pointer* Input::findPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

bool Input::pointerHeld() const {
    const Pointer* p = pointer(0);
    return p && p->held;
}

bool Input::pointerDown() const {
    const Pointer* p = pointer(0);
    return p && p->downFrame == frame_ && frame_ > 0;
}

bool Input::pointerUp() const {
    const Pointer* p = pointer(0);
    return p && p->upFrame == frame_ && frame_ > 0;
}

glm::vec2 Input::pointerPosition() const {
    // Pointer 0 stays in the list after its release, so this gives its last position, or the
    // origin before its first event.
    const Pointer* p = pointer(0);
    return p ? p->position : glm::vec2(0.0f);
}

float Input::gamepadAxis(int axis, int pad) const {
    // The map is keyed pad first, though the getters take the pad last; the same holds for
    // buttons.
    auto it = padAxes_.find({pad, axis});
    return it == padAxes_.end() ? 0.0f : it->second;
}

const Input::Button* Input::padButton(int pad, int button) const {
    auto it = padButtons_.find({pad, button});
    return it == padButtons_.end() ? nullptr : &it->second;
}

bool Input::gamepadButton(int button, int pad) const {
    const Button* b = padButton(pad, button);
    return b && b->held;
}

bool Input::gamepadButtonDown(int button, int pad) const {
    const Button* b = padButton(pad, button);
    return b && b->downFrame == frame_ && frame_ > 0;
}

bool Input::gamepadButtonUp(int button, int pad) const {
    const Button* b = padButton(pad, button);
    return b && b->upFrame == frame_ && frame_ > 0;
}

bool Input::anyHeld(const std::vector<std::string>& names) const {
    return std::any_of(names.begin(), names.end(), [this](const std::string& n) { return getKey(n); });
}

float Input::padAxisWithDeadZone(int axis) const {
    // A negative axis number means the source has no stick.
    if (axis < 0) return 0.0f;
    const float v = gamepadAxis(axis);
    // Values past the dead zone are passed on unscaled: with a zone of 0.2, 0.19 reads 0 and 0.25
    // stays 0.25.
    return std::abs(v) < deadZone_ ? 0.0f : v;
}

float Input::axis(std::string_view name) const {
    if (const AxisSource* source = axisSource(name)) {
        const float keys =
            (anyHeld(source->positive) ? 1.0f : 0.0f) - (anyHeld(source->negative) ? 1.0f : 0.0f);
        const float pad = padAxisWithDeadZone(source->gamepadAxis);
        // The stronger side wins and a tie goes to the keys. Opposite keys held together cancel to
        // 0, which leaves the stick in charge.
        return std::clamp(std::abs(pad) > std::abs(keys) ? pad : keys, -1.0f, 1.0f);
    }
    // An axis set up under this name is found above and takes the place of the pointer's movement.
    if (name == "Mouse X") return pointerDelta_.x * pointerAxisScale_;
    if (name == "Mouse Y") return -pointerDelta_.y * pointerAxisScale_;
    // insert() reports true for a new name, so each unknown axis warns once and not every frame.
    if (unknownAxes_.insert(std::string(name)).second) log_.warn("Input axis {} is not set up", name);
    return 0.0f;
}

void Input::setAxis(std::string_view name, AxisSource source) {
    for (std::string& k : source.negative) k = normalizeKeyName(k);
    for (std::string& k : source.positive) k = normalizeKeyName(k);
    axes_.insert_or_assign(std::string(name), std::move(source));
}

const Input::AxisSource* Input::axisSource(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : &it->second;
}

void Input::queueKey(std::string_view name, bool down) {
    std::string n = normalizeKeyName(name);
    if (n.empty()) return;
    queue_.emplace_back(KeyEvent{std::move(n), down});
}

void Input::queuePointer(int id, PointerAction action, glm::vec2 position) {
    queue_.emplace_back(PointerEvent{id, action, position});
}

void Input::queueGamepadAxis(int pad, int axis, float value) {
    // NaN would pass through clamp, so anything not finite becomes 0, a centred stick.
    const float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    queue_.emplace_back(AxisEvent{pad, axis, v});
}

void Input::queueGamepadButton(int pad, int button, bool down) {
    queue_.emplace_back(ButtonEvent{pad, button, down});
}

void Input::addJoystick(Joystick& joystick) {
    // Dead references go first; a stick already listed is then left alone, so it is tracked once a
    // frame.
    std::erase_if(joysticks_, [](const Ref<Joystick>& j) { return !j; });
    for (const Ref<Joystick>& j : joysticks_)
        if (j.get() == &joystick) return;
    joysticks_.emplace_back(joystick);
}

void Input::removeJoystick(Joystick& joystick) {
    std::erase_if(joysticks_, [&](const Ref<Joystick>& j) { return !j || j.get() == &joystick; });
}

void Input::beginFrame() {
    ++frame_;
    // Gathers the movement of the events applied below and is published as pointerDelta_ after the
    // loop.
    pendingDelta_ = glm::vec2(0.0f);
    std::vector<Event> waiting;
    std::set<std::string> blocked;
    for (Event& e : queue_) {
        // Axis events get an empty target: they apply at once, so the last value queued in a frame
        // stands.
        std::string target = std::visit(
            [](const auto& ev) -> std::string {
                using E = std::decay_t<decltype(ev)>;
                if constexpr (std::is_same_v<E, KeyEvent>)
                    return targetOf(ev.name, 'k');
                else if constexpr (std::is_same_v<E, PointerEvent>)
                    return targetOf(ev.id, 'p');
                else if constexpr (std::is_same_v<E, ButtonEvent>)
                    return targetOf(std::pair{ev.pad, ev.button}, 'b');
                else
                    return {};
            },
            e);
        // Once an event has to wait, later ones for the same target wait behind it, or a release
        // could be overtaken by the next press. Press, release and press of one key queued
        // together take three frames; other keys are not held up.
        if (!target.empty() && blocked.contains(target)) {
            waiting.push_back(std::move(e));
        } else if (!apply(e)) {
            blocked.insert(target);
            waiting.push_back(std::move(e));
        }
    }
    queue_ = std::move(waiting);
    pointerDelta_ = pendingDelta_;
    // A released pointer stays for the frame of its release, so it can still be seen going up, and
    // is dropped in the next. Pointer 0 is kept for its position.
    std::erase_if(pointers_,
                  [this](const Pointer& p) { return p.id != 0 && !p.held && p.upFrame != frame_; });
    std::erase_if(joysticks_, [](const Ref<Joystick>& j) { return !j; });
    // Last, so the sticks read this frame's pointers.
    for (const Ref<Joystick>& j : joysticks_) j->track(*this);
}

// False means the event cannot apply this frame and must be queued again.
bool Input::apply(const Event& event) {
    if (auto* k = std::get_if<KeyEvent>(&event)) {
        // A release does not count as use: letting go of a key after touching the screen leaves
        // the pointer as the last device.
        if (k->down) lastDevice_ = InputDevice::Keys;
        return applyButton(keys_[k->name], k->down);
    }
    if (auto* b = std::get_if<ButtonEvent>(&event)) {
        if (b->down) lastDevice_ = InputDevice::Keys;
        return applyButton(padButtons_[{b->pad, b->button}], b->down);
    }
    if (auto* a = std::get_if<AxisEvent>(&event)) {
        // A resting stick drifts a little; only a real push counts as the pad being used.
        if (std::abs(a->value) > 0.5f) lastDevice_ = InputDevice::Keys;
        padAxes_[{a->pad, a->axis}] = a->value;
        return true;
    }
    const auto& pointer = std::get<PointerEvent>(event);
    if (pointer.action == PointerAction::Down) lastDevice_ = InputDevice::Pointer;
    return applyPointer(pointer);
}

// One change of state per frame, so a tap shorter than a frame is still seen.
bool Input::applyButton(Button& b, bool down) {
    // A repeated press of a held key counts as done and is not stamped, so getKeyDown() does not
    // fire again.
    if (b.held == down) return true;
    // Press and release queued together: the press shows this frame, and the release waits for the
    // next.
    if (b.downFrame == frame_ || b.upFrame == frame_) return false;
    b.held = down;
    (down ? b.downFrame : b.upFrame) = frame_;
    return true;
}

bool Input::applyPointer(const PointerEvent& e) {
    Pointer* p = findPointer(e.id);
    if (!p) {
        // Starts at the event's own position, so a first Move adds no movement.
        pointers_.push_back(Pointer{e.id, e.position, false, 0, 0});
        p = &pointers_.back();
    }
    switch (e.action) {
        case PointerAction::Down:
            if (p->held) break;
            if (p->upFrame == frame_) return false;
            p->held = true;
            p->downFrame = frame_;
            // The jump to a new place is not added to the delta, so a fresh touch does not read as
            // a drag.
            p->position = e.position;
            break;
        case PointerAction::Move:
            // Moves add up: from x 10 to 14 to 20 gives 10 for the frame. Other pointers do not
            // feed the mouse axes.
            if (p->id == 0) pendingDelta_ += e.position - p->position;
            p->position = e.position;
            break;
        case PointerAction::Up:
            if (!p->held) break;
            // Must come before the delta is added, or a waiting Up would count its movement in
            // both frames.
            if (p->downFrame == frame_) return false;
            if (p->id == 0) pendingDelta_ += e.position - p->position;
            p->held = false;
            p->upFrame = frame_;
            p->position = e.position;
            break;
    }
    return true;
}

}  // namespace engine
