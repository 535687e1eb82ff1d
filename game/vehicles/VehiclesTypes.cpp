/*
 * Adds the rotor component to the registry it is given.
 */
#include "game/vehicles/VehiclesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/vehicles/HeliRotorController.h"

void registerVehiclesTypes(engine::TypeRegistry& registry) { registry.add<HeliRotorController>(); }
