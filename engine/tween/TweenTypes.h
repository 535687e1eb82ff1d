#pragma once

#include "engine/core/ComponentType.h"

#include <cstdint>

namespace engine {

// What a loop does at its end. Restart is the default.
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

// How a rotation tween reads its Euler end value.
//   Fast:          shortest turn to that orientation
//   FastBeyond360: the Euler angles themselves are interpolated, so 0 -> 720 spins twice
//   WorldAxisAdd:  the value is a turn added about the world axes
//   LocalAxisAdd:  the value is a turn added about the object's own axes
enum class RotateMode : std::uint8_t { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// Game time stops with the time scale; real time does not.
enum class UpdateClock : std::uint8_t { Game, Real };

const EnumInfo& loopTypeEnumInfo();
const EnumInfo& rotateModeEnumInfo();
const EnumInfo& updateClockEnumInfo();

}  // namespace engine
