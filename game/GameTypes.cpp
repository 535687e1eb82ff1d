#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"

void registerGameTypes(engine::TypeRegistry& registry) {
    // Each game subsystem adds its components here as it arrives.
    (void)registry;
}
