/*
 * Registers the game's component types by calling one function per area, all on the same registry.
 * Each area's own function names its types, so a new component in an existing area needs no change
 * here, while a new area needs both its include and its call.
 */
#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AdsTypes.h"
#include "game/audio/GameAudioTypes.h"
#include "game/autopilot/AutopilotTypes.h"
#include "game/environment/EnvironmentTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/hazards/HazardsTypes.h"
#include "game/levels/LevelsTypes.h"
#include "game/menus/MenusTypes.h"
#include "game/navigation/NavigationTypes.h"
#include "game/navigation/RadarTypes.h"
#include "game/selection/SelectionTypes.h"
#include "game/traffic/TrafficTypes.h"
#include "game/ui_animation/UiAnimationTypes.h"
#include "game/vehicles/VehiclesTypes.h"

void registerGameTypes(engine::TypeRegistry& registry) {
    registerGameplayTypes(registry);
    registerLevelsTypes(registry);
    registerNavigationTypes(registry);
    registerGameAudioTypes(registry);
    registerEnvironmentTypes(registry);
    registerAdsTypes(registry);
    registerVehiclesTypes(registry);
    registerHazardsTypes(registry);
    registerTrafficTypes(registry);
    // The radar has its own header and function beside those of navigation, so it needs this
    // separate call.
    registerRadarTypes(registry);
    registerMenusTypes(registry);
    registerSelectionTypes(registry);
    registerUiAnimationTypes(registry);
    registerAutopilotTypes(registry);
}
