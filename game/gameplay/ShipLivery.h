#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// Which ship livery a stored choice names.
struct ShipLivery {
    // The stored index when the mode has that livery; nothing when it does not, so one bad stored
    // value cannot keep a level from starting.
    static std::optional<std::size_t> stored(std::int32_t index, std::size_t liveries);
};
