/*
 * Registers the two audio component types with the given registry, sources first, then listeners.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void registerAudioTypes(TypeRegistry& registry) {
    registry.add<AudioSource>();
    registry.add<AudioListener>();
}

}  // namespace engine
