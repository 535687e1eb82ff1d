/*
 * Registers the autopilot's route component with the engine's type registry in a single call.
 */
#include "game/autopilot/AutopilotTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/autopilot/AutopilotRoute.h"

void registerAutopilotTypes(engine::TypeRegistry& registry) {
    registry.add<AutopilotRoute>();
}
