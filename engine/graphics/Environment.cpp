/*
 * Pairs the ambient and fog mode names with their enumerator values in tables built once, on first
 * call.
 */
#include "engine/graphics/Environment.h"

namespace engine {

const EnumInfo& Environment::ambientModeEnum() {
    static const EnumInfo info{{{"Skybox", 0}, {"Gradient", 1}, {"Flat", 2}}};
    return info;
}

const EnumInfo& Environment::fogModeEnum() {
    static const EnumInfo info{{{"Linear", 0}, {"Exponential", 1}}};
    return info;
}

}  // namespace engine
