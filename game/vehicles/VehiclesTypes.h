#pragma once

namespace engine {
class TypeRegistry;
}

// Adds the components of the game's own vehicles: the water vehicle, floating objects, the jet
// ski, the helicopter and its landing zone.
void registerVehiclesTypes(engine::TypeRegistry& registry);
