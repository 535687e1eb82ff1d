#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Joystick;
class Log;

// Keyboard, pointers and gamepads as the game reads them: held state plus what changed this
// frame. Raw events are queued (by InputMapper) and take effect at the start of the next frame,
// so every component sees the same state for the whole frame. A key that goes down and up before
// a frame starts is still seen down for one frame and up in the next: no press is lost.
//
// Pointer positions are screen pixels, origin top-left, y down. Pointer 0 is the primary pointer
// (the mouse, or the first finger).
// Where the player's last input came from: a pointer (mouse, finger) or keys (keyboard, gamepad).
enum class InputDevice { Pointer, Keys };

class Input final : public EngineSystem {
public:
    struct Pointer {
        int id = 0;
        glm::vec2 position{0.0f};
        bool held = false;
        std::uint64_t downFrame = 0;
        std::uint64_t upFrame = 0;
    };

    explicit Input(Log& log);

    // Makes the input system, provides it as a service and adds it to the frame.
    static Input& install(Engine& engine);

    // Lower case, with the usual aliases: "Escape", "esc" and "back" are "escape", "enter" is
    // "return", "uparrow" is "up"...
    static std::string normalizeKeyName(std::string_view name);

    // Keys by name: held, went down this frame, went up this frame.
    bool getKey(std::string_view name) const;
    // Pointer until a key, gamepad button or stick is used; a pointer press switches back.
    InputDevice lastDevice() const { return lastDevice_; }
    bool getKeyDown(std::string_view name) const;
    bool getKeyUp(std::string_view name) const;
    bool anyKey() const;

    // The primary pointer.
    bool pointerHeld() const;
    bool pointerDown() const;  // went down this frame
    bool pointerUp() const;    // went up this frame
    glm::vec2 pointerPosition() const;
    glm::vec2 pointerDelta() const { return pointerDelta_; }  // moved this frame, pixels
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* pointer(int id) const;

    // Gamepad axes in [-1, 1] (y up) and buttons by index.
    float gamepadAxis(int axis, int pad = 0) const;
    bool gamepadButton(int button, int pad = 0) const;
    bool gamepadButtonDown(int button, int pad = 0) const;
    bool gamepadButtonUp(int button, int pad = 0) const;

    // What makes up a virtual axis: any held key of `negative` pulls it to -1, of `positive` to +1,
    // and a gamepad axis (of pad 0; negative for none) outside the dead zone wins over the keys
    // when pushed further.
    struct AxisSource {
        std::vector<std::string> negative;
        std::vector<std::string> positive;
        int gamepadAxis = -1;
    };

    // Virtual axes, raw in [-1, 1]: "Horizontal" (a/d, left/right, gamepad axis 0) and "Vertical"
    // (s/w, down/up, gamepad axis 1) unless set otherwise; "Mouse X" / "Mouse Y": the primary
    // pointer's movement this frame times the pointer axis scale (Y up). Unknown names read 0 with
    // one log line.
    float axis(std::string_view name) const;
    // Sets or adds a keys-and-gamepad axis (key names normalised); the window sets the drive axes
    // from its bindings, so a key rebound away from driving no longer drives.
    void setAxis(std::string_view name, AxisSource source);
    const AxisSource* axisSource(std::string_view name) const;
    float pointerAxisScale() const { return pointerAxisScale_; }
    void setPointerAxisScale(float perPixel) { pointerAxisScale_ = perPixel; }
    float gamepadDeadZone() const { return deadZone_; }
    void setGamepadDeadZone(float deadZone) { deadZone_ = deadZone; }

    std::uint64_t frame() const { return frame_; }

    // Raw events, applied at the start of the next frame.
    void queueKey(std::string_view name, bool down);
    enum class PointerAction { Down, Move, Up };
    void queuePointer(int id, PointerAction action, glm::vec2 position);
    void queueGamepadAxis(int pad, int axis, float value);
    void queueGamepadButton(int pad, int button, bool down);

    // On-screen joysticks read the pointers here, after the events are applied.
    void addJoystick(Joystick& joystick);
    void removeJoystick(Joystick& joystick);

    void beginFrame() override;

private:
    struct Button {
        bool held = false;
        std::uint64_t downFrame = 0;
        std::uint64_t upFrame = 0;
    };
    struct KeyEvent {
        std::string name;
        bool down;
    };
    struct PointerEvent {
        int id;
        PointerAction action;
        glm::vec2 position;
    };
    struct AxisEvent {
        int pad, axis;
        float value;
    };
    struct ButtonEvent {
        int pad, button;
        bool down;
    };
    using Event = std::variant<KeyEvent, PointerEvent, AxisEvent, ButtonEvent>;

    bool apply(const Event& event);  // false: wait for the next frame
    bool applyButton(Button& b, bool down);
    bool applyPointer(const PointerEvent& e);
    const Button* key(std::string_view name) const;
    const Button* padButton(int pad, int button) const;
    Pointer* findPointer(int id);
    bool anyHeld(const std::vector<std::string>& names) const;
    float padAxisWithDeadZone(int axis) const;

    Log& log_;
    std::uint64_t frame_ = 0;
    std::vector<Event> queue_;
    std::map<std::string, Button, std::less<>> keys_;
    std::vector<Pointer> pointers_;
    glm::vec2 pointerDelta_{0.0f};
    glm::vec2 pendingDelta_{0.0f};
    std::map<std::pair<int, int>, float> padAxes_;
    std::map<std::pair<int, int>, Button> padButtons_;
    // Weak: a joystick freed without its deactivation (a scene dropped whole) must read as gone.
    std::vector<Ref<Joystick>> joysticks_;
    std::map<std::string, AxisSource, std::less<>> axes_;
    float pointerAxisScale_ = 0.1f;
    float deadZone_ = 0.19f;
    InputDevice lastDevice_ = InputDevice::Pointer;
    mutable std::set<std::string, std::less<>> unknownAxes_;
};

}  // namespace engine
