#pragma once

#include <stdexcept>

namespace engine {

// The analytics file cannot be written; the game's analytics wrapper catches it.
class AnalyticsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
