#pragma once

#include <string_view>

namespace engine {

class Input;

// The one door raw input comes through: the window build turns SDL keyboard, mouse, touch and
// gamepad events into these calls, the headless runner its script commands. Keys are named as
// the game reads them ("escape", "w", "up", "space"...); see Input::normalizeKeyName.
class InputMapper {
public:
    explicit InputMapper(Input& input) : input_(input) {}

    void keyDown(std::string_view key);
    void keyUp(std::string_view key);

    // Screen pixels, origin top-left. Pointer 0 is the mouse or the first finger.
    void pointerDown(float x, float y, int pointer = 0);
    void pointerMove(float x, float y, int pointer = 0);
    void pointerUp(float x, float y, int pointer = 0);
    // Touch positions normalised to [0, 1] across a screen of the given size.
    void touch(int finger, bool down, float nx, float ny, float screenWidth, float screenHeight);

    // Gamepad axes in [-1, 1] as the device reports them; `yDown` axes (SDL's sticks) are flipped
    // so that up is positive.
    void gamepadAxis(int axis, float value, int pad = 0, bool yDown = false);
    void gamepadButton(int button, bool down, int pad = 0);

private:
    Input& input_;
};

}  // namespace engine
