/*
 * Adds the menu component types to the registry it is given, one call per type. A new menu
 * component needs both its include and its own line in this function.
 */
#include "game/menus/MenusTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/menus/ConsentScript.h"
#include "game/menus/Menus_Script_Handler.h"
#include "game/menus/SceneChanger.h"
#include "game/menus/SplashVideo.h"
#include "game/menus/aboutUsScript.h"
#include "game/menus/handleRateUs.h"
#include "game/menus/rateUs.h"

void registerMenusTypes(engine::TypeRegistry& registry) {
    registry.add<Menus_Script_Handler>();
    registry.add<SplashVideo>();
    registry.add<ConsentScript>();
    registry.add<handleRateUs>();
    registry.add<rateUs>();
    registry.add<aboutUsScript>();
    registry.add<SceneChanger>();
}
