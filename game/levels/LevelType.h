/*
 * Names the six kinds of level; LevelsArchitecture::ActualScene switches on them.
 */
#pragma once

#include <cstdint>

enum class LevelType : std::int32_t { Car = 0, bus = 1, ship = 2, truck = 3, hummer = 4, jetski = 5 };
