#pragma once

#include <cstdint>

// The held control the helicopter panel reports each physics step.
enum class PressedKeyCode : std::int32_t {
    SpeedUpPressed = 0,
    SpeedDownPressed = 1,
    ForwardPressed = 2,
    BackPressed = 3,
    LeftPressed = 4,
    RightPressed = 5,
    TurnLeftPressed = 6,
    TurnRightPressed = 7,
};
