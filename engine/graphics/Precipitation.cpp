/*
 * Binds the shower's settings to their serialized names; the member initialisers supply the
 * defaults, and nothing here checks ranges, so values are kept as given.
 */
#include "engine/graphics/Precipitation.h"

namespace engine {

void Precipitation::describe(TypeBuilder<Precipitation>& t) {
    t.name("Precipitation")
        .field("dropCount", &Precipitation::dropCount)
        .field("radius", &Precipitation::radius)
        .field("height", &Precipitation::height)
        .field("fallSpeed", &Precipitation::fallSpeed)
        .field("streakLength", &Precipitation::streakLength)
        .field("wind", &Precipitation::wind)
        .field("color", &Precipitation::color);
}

}  // namespace engine
