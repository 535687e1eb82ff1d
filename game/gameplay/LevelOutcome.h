#pragma once

#include <cstdint>

// The sums a level's outcome writes to the store, apart from the controller that shows it.
struct LevelOutcome {
    // Stored counts stop at the top of their range rather than wrapping to a negative one.
    static std::int32_t saturatingSum(std::int32_t a, std::int32_t b);
    // Completing the furthest unlocked level unlocks the next; replaying an earlier one does not.
    static bool unlocksNext(std::int32_t unlocked, std::int32_t completed);
};
