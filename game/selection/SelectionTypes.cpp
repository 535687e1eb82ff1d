/*
 * Registers both selection screens, the ships' and the trucks', with the given registry.
 */
#include "game/selection/SelectionTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/selection/HorseSelectionScript.h"
#include "game/selection/test.h"

void registerSelectionTypes(engine::TypeRegistry& registry) {
    registry.add<HorseSelectionScript>();
    registry.add<test>();
}
