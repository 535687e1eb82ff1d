#pragma once

#include <cstdint>
#include <string>

// Numbers as the screens print them. The game uses one culture everywhere: a comma between
// groups of three digits, as in 12,500 XP.
struct NumberFormat {
    static std::string thousands(std::int64_t value);
    // At least two digits, zero-padded: 7 -> "07", 125 -> "125"; negatives keep their sign.
    static std::string twoDigits(std::int64_t value);
};
