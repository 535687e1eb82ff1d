/*
 * Makes the radar component known to the given type registry.
 */
#include "game/navigation/RadarTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/navigation/RadarSystem.h"

void registerRadarTypes(engine::TypeRegistry& registry) {
    registry.add<RadarSystem>();
}
