#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/levels/LevelsTypes.h"

void registerGameTypes(engine::TypeRegistry& registry) {
    // Each game subsystem adds its components here as it arrives.
    registerGameplayTypes(registry);
    registerLevelsTypes(registry);
}
