/*
 * Registers the level controller and the outcome view with the engine's type registry.
 */
#include "game/gameplay/GameplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/gameplay/Gameplay_Script_Handler.h"
#include "game/gameplay/OutcomeView.h"

void registerGameplayTypes(engine::TypeRegistry& registry) {
    registry.add<Gameplay_Script_Handler>();
    registry.add<OutcomeView>();
}
