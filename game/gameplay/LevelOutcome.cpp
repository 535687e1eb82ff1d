/*
 * Does the arithmetic of a level's outcome on its arguments alone, reading and writing no state.
 */
#include "game/gameplay/LevelOutcome.h"

#include <algorithm>
#include <limits>

std::int32_t LevelOutcome::saturatingSum(std::int32_t a, std::int32_t b) {
    // Widening to 64 bits first keeps the addition from overflowing: 2147483647 + 500 gives
    // 2147484147, which then clamps to 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool LevelOutcome::unlocksNext(std::int32_t unlocked, std::int32_t completed) {
    return unlocked == completed;
}
