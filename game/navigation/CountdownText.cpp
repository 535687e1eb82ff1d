#include "game/navigation/CountdownText.h"

#include <fmt/format.h>

#include <cmath>

namespace {

std::string twoDigits(float value) {
    return fmt::format("{:02}", std::llround(value));
}

}  // namespace

// The count itself goes on below zero; a player reads that as time out, never as "-01:-07".
std::string CountdownText::plain(float seconds) {
    return seconds > 0.0f ? fmt::format("{}", seconds) : "0";
}

std::string CountdownText::minutesSeconds(float minutes, float seconds) {
    if (minutes < 0.0f || seconds < 0.0f) return "00:00";
    return twoDigits(minutes) + ":" + twoDigits(seconds);
}
