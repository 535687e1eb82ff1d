/*
 * Hands AdsController to the registry, the one type registered here.
 */
#include "game/ads/AdsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AdsController.h"

void registerAdsTypes(engine::TypeRegistry& registry) {
    registry.add<AdsController>();
}
