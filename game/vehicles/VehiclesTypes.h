#pragma once

namespace engine {
class TypeRegistry;
}

// Adds the components of the game's own vehicles (the helicopter's rotors).
void registerVehiclesTypes(engine::TypeRegistry& registry);
