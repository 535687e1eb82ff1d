/*
 * Hands this directory's three component types to the registry in one call, so start-up code need
 * not include their headers.
 */
#include "game/navigation/NavigationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/navigation/GuideArrowHandover.h"
#include "game/navigation/MiniMapDestination.h"
#include "game/navigation/TimeScript.h"

void registerNavigationTypes(engine::TypeRegistry& registry) {
    registry.add<TimeScript>();
    registry.add<MiniMapDestination>();
    registry.add<GuideArrowHandover>();
}
