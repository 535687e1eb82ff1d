#pragma once

#include <cstdlib>
#include <string_view>

namespace engine::test {

// PORTSIDE_LONG_TESTS=1 runs the repeated store trials (crash kills, racing instances) many more
// times than the default suite does.
inline bool longMode() {
    const char* value = std::getenv("PORTSIDE_LONG_TESTS");
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

}  // namespace engine::test
