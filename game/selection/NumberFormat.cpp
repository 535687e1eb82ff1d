/*
 * Turns integers into text by formatting the unsigned magnitude and putting the sign back last.
 */
#include "game/selection/NumberFormat.h"

#include <cstdlib>

namespace {

// The magnitude as unsigned, so the lowest int64 has one too.
std::uint64_t magnitude(std::int64_t value) {
    // Adding 1 before negating avoids overflow: -5 becomes 4, then 5.
    return value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1u : static_cast<std::uint64_t>(value);
}

}  // namespace

std::string NumberFormat::thousands(std::int64_t value) {
    const std::string digits = std::to_string(magnitude(value));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 12500 gets one at i = 2.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string NumberFormat::twoDigits(std::int64_t value) {
    std::string digits = std::to_string(magnitude(value));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}
