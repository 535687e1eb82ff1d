/*
 * Adds the level component, the parking and checkpoint types and the ring trigger to the registry
 * it is given; a new component of this group needs its own line here.
 */
#include "game/levels/LevelsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levels/Checkpoint.h"
#include "game/levels/CheckpointCollection.h"
#include "game/levels/CheckpointController.h"
#include "game/levels/LevelsArchitecture.h"
#include "game/levels/Parking.h"
#include "game/levels/RingCollisionEnabler.h"

void registerLevelsTypes(engine::TypeRegistry& registry) {
    registry.add<LevelsArchitecture>();
    registry.add<Parking>();
    registry.add<Checkpoint>();
    registry.add<CheckpointController>();
    registry.add<CheckpointCollection>();
    registry.add<RingCollisionEnabler>();
}
