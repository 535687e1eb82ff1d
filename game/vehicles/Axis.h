#pragma once

#include <cstdint>

// One of an object's own axes.
enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };
