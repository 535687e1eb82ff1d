#pragma once

namespace engine {

class TypeRegistry;

// The vehicle kit's components, by the names scene files use, and the definition parts that
// content/vehicles files use.
void registerVehicleTypes(TypeRegistry& registry);

}  // namespace engine
