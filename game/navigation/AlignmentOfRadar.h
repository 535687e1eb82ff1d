#pragma once

#include <cstdint>

// The screen corner a radar sticks to.
enum class AlignmentOfRadar : std::int32_t {
    None = 0,
    LeftTop = 1,
    RightTop = 2,
    LeftBot = 3,
    RightBot = 4,
    MiddleTop = 5,
    MiddleBot = 6,
};
