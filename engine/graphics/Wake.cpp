/*
 * Ties each wake setting to a scene field of the same name; the class has no behaviour here, so
 * the values just wait to be read.
 */
#include "engine/graphics/Wake.h"

namespace engine {

void Wake::describe(TypeBuilder<Wake>& t) {
    t.name("Wake")
        .field("width", &Wake::width)
        .field("bow", &Wake::bow)
        .field("stern", &Wake::stern)
        .field("minSpeed", &Wake::minSpeed)
        .field("fullSpeed", &Wake::fullSpeed)
        .field("fadeSeconds", &Wake::fadeSeconds)
        .field("spread", &Wake::spread)
        .field("maxDepth", &Wake::maxDepth)
        .field("maxHeight", &Wake::maxHeight);
}

}  // namespace engine
