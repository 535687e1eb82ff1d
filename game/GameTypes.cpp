#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/gameplay/GameplayTypes.h"

void registerGameTypes(engine::TypeRegistry& registry) {
    // Each game subsystem adds its components here as it arrives.
    registerGameplayTypes(registry);
}
