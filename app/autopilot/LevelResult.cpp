/*
 * Prints level outcomes as fixed-width text rows under a matching header.
 */
#include "app/autopilot/LevelResult.h"

#include <cstdio>
#include <ostream>

namespace autopilot {

void LevelResult::printHeader(std::ostream& out) {
    out << "mode level vehicles             result     time-used countdown  frames\n";
}

void LevelResult::print(std::ostream& out) const {
    char line[160];
    // The widths follow the header's columns, so change both together. Longer vehicle names push
    // the later columns right.
    std::snprintf(line, sizeof line, "%4d %5d %-20s %-10s %9.2f %9.1f %7lld\n", mode, level, vehicles.c_str(),
                  completed ? "completed" : "failed", timeUsed, static_cast<double>(countdown),
                  static_cast<long long>(frames));
    out << line;
}

}  // namespace autopilot
