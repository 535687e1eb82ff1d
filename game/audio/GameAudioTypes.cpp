/*
 * Registers both sound managers and the component that sets sliders from each: UIHandler works
 * with SoundManager, VolumeSliders with soundManagerGamePlay.
 */
#include "game/audio/GameAudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/audio/UIHandler.h"
#include "game/audio/VolumeSliders.h"
#include "game/audio/soundManagerGamePlay.h"

void registerGameAudioTypes(engine::TypeRegistry& registry) {
    registry.add<soundManagerGamePlay>();
    registry.add<SoundManager>();
    registry.add<UIHandler>();
    registry.add<VolumeSliders>();
}
