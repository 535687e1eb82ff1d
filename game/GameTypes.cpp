#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AdsTypes.h"
#include "game/audio/GameAudioTypes.h"
#include "game/environment/EnvironmentTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/levels/LevelsTypes.h"
#include "game/menus/MenusTypes.h"
#include "game/navigation/NavigationTypes.h"
#include "game/selection/SelectionTypes.h"
#include "game/vehicles/VehiclesTypes.h"

void registerGameTypes(engine::TypeRegistry& registry) {
    registerGameplayTypes(registry);
    registerLevelsTypes(registry);
    registerNavigationTypes(registry);
    registerGameAudioTypes(registry);
    registerEnvironmentTypes(registry);
    registerAdsTypes(registry);
    registerVehiclesTypes(registry);
    registerMenusTypes(registry);
    registerSelectionTypes(registry);
}
