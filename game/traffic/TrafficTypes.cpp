/*
 * Registers the two vehicle components that halt for the player, and the wheel component, in one
 * call on the given registry.
 */
#include "game/traffic/TrafficTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/traffic/TireRotation.h"
#include "game/traffic/TrafficMovementHandler.h"
#include "game/traffic/trafficcarScript.h"

void registerTrafficTypes(engine::TypeRegistry& registry) {
    registry.add<trafficcarScript>();
    registry.add<TrafficMovementHandler>();
    registry.add<TireRotation>();
}
