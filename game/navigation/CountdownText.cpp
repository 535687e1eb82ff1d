/*
 * Turns countdown values into label text; 1 and 30 give "01:30".
 */
#include "game/navigation/CountdownText.h"

#include <fmt/format.h>

#include <cmath>

namespace {

// A part that rounds to zero shows "00", never "-00".
std::string twoDigits(float value) {
    const long long whole = std::llround(value);
    // The width in {:02} counts the sign, so the minus is written separately: -5 gives "-05".
    return whole < 0 ? fmt::format("-{:02}", -whole) : fmt::format("{:02}", whole);
}

}  // namespace

std::string CountdownText::plain(float seconds) { return fmt::format("{}", seconds); }

std::string CountdownText::minutesSeconds(float minutes, float seconds) {
    return twoDigits(minutes) + ":" + twoDigits(seconds);
}
