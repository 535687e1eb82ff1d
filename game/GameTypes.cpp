#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/audio/GameAudioTypes.h"
#include "game/navigation/NavigationTypes.h"

void registerGameTypes(engine::TypeRegistry& registry) {
    registerNavigationTypes(registry);
    registerGameAudioTypes(registry);
}
