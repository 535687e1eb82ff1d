/*
 * Reads and writes a material's named floats. The map's std::less<> lets find() take a string_view
 * as it is, so a std::string is built just when a name is first set.
 */
#include "engine/graphics/Material.h"

namespace engine {

float Material::getFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

void Material::setFloat(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it == floats_.end()) {
        floats_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

bool Material::hasFloat(std::string_view property) const {
    return floats_.find(property) != floats_.end();
}

}  // namespace engine
