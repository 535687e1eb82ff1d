/*
 * Forwards each device call to Input's queue, so held state changes only when Input starts its
 * next frame. The mapper stores nothing but the Input reference. Touches become pixel positions
 * and then take the same path as the mouse.
 */
#include "engine/input/InputMapper.h"

#include "engine/input/Input.h"

namespace engine {

void InputMapper::keyDown(std::string_view key) {
    input_.queueKey(key, true);
}
void InputMapper::keyUp(std::string_view key) {
    input_.queueKey(key, false);
}

void InputMapper::pointerDown(float x, float y, int pointer) {
    input_.queuePointer(pointer, Input::PointerAction::Down, {x, y});
}

void InputMapper::pointerMove(float x, float y, int pointer) {
    input_.queuePointer(pointer, Input::PointerAction::Move, {x, y});
}

void InputMapper::pointerUp(float x, float y, int pointer) {
    input_.queuePointer(pointer, Input::PointerAction::Up, {x, y});
}

void InputMapper::touch(int finger, bool down, float nx, float ny, float screenWidth, float screenHeight) {
    // On a screen 800 wide, nx 0.25 becomes x = 200.
    const float x = nx * screenWidth, y = ny * screenHeight;
    if (down) {
        pointerDown(x, y, finger);
    } else {
        pointerUp(x, y, finger);
    }
}

void InputMapper::gamepadAxis(int axis, float value, int pad, bool yDown) {
    // With yDown set, a stick reporting -1 is queued as +1.
    input_.queueGamepadAxis(pad, axis, yDown ? -value : value);
}

void InputMapper::gamepadButton(int button, bool down, int pad) {
    input_.queueGamepadButton(pad, button, down);
}

}  // namespace engine
