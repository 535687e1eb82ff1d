/*
 * Checks a stored index against the number of liveries before it is used.
 */
#include "game/gameplay/ShipLivery.h"

std::optional<std::size_t> ShipLivery::stored(std::int32_t index, std::size_t liveries) {
    // The sign test must come first, since -1 cast to size_t would be huge; with 4 liveries, 3
    // passes and 4 gives nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < liveries) return static_cast<std::size_t>(index);
    return std::nullopt;
}
