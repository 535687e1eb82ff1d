/*
 * Describes a light's fields by name, with a function-local table that maps type names to
 * LightType values and must follow that enum's order.
 */
#include "engine/graphics/Light.h"

namespace engine {

void Light::describe(TypeBuilder<Light>& t) {
    static const EnumInfo types{{{"Directional", 0}, {"Point", 1}, {"Spot", 2}}};
    t.name("Light")
        .field("type", &Light::type, &types)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("castShadows", &Light::castShadows);
}

}  // namespace engine
