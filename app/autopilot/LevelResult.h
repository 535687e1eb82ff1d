#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace autopilot {

// One row of the play-through's table.
struct LevelResult {
    std::int32_t mode = 0;
    std::int32_t level = 0;
    std::string vehicles;  // the vehicles driven, "+" between stages
    bool completed = false;
    double timeUsed = 0.0;    // game seconds from the objective's OK to the outcome
    float countdown = 0.0f;   // the level's countdown, seconds
    std::int64_t frames = 0;  // frames from the level's start to its outcome

    static void printHeader(std::ostream& out);
    void print(std::ostream& out) const;
};

}  // namespace autopilot
