/*
 * Works out where a level leads next by reading object visibility anew on each call, keeping no
 * state. The first hit among checkpoints, rings and zones wins, so a parking zone already shown is
 * ignored while a checkpoint or ring is up. The chain arrow is a separate query over the same
 * checkpoint groups.
 */
#include "game/navigation/LevelTarget.h"

#include "game/levels/CheckpointCollection.h"
#include "game/levels/CheckpointController.h"
#include "game/levels/LevelsArchitecture.h"
#include "game/levels/RingCollisionEnabler.h"

namespace {

// The null and destroyed tests must precede the call on the object. Activity is judged through the
// hierarchy, so an object switched on beneath a hidden parent does not count as shown.
bool shown(const engine::SceneObject* o) {
    return o && !o->destroyed() && o->activeInHierarchy();
}

}  // namespace

engine::SceneObject* LevelTarget::of(const LevelsArchitecture& level) {
    if (engine::SceneObject* checkpoint = checkpointOf(level)) return checkpoint;
    if (engine::SceneObject* ring = ringOf(level)) return ring;
    return zoneOf(level);
}

// A group with no controller, no current checkpoint or a hidden one is passed over, and the next
// group is tried.
engine::SceneObject* LevelTarget::checkpointOf(const LevelsArchitecture& level) {
    for (const engine::Ref<engine::SceneObject>& group : level.CheckpointObjects) {
        if (!shown(group.get())) continue;
        const auto* chain = group->getComponent<CheckpointController>();
        const Checkpoint* current = chain ? chain->CurrentCheckpoint.get() : nullptr;
        if (current && shown(&current->object())) return &current->object();
    }
    return nullptr;
}

// Depends on the arrow's visibility alone, so it can be null while checkpointOf still finds a
// gate.
engine::SceneObject* LevelTarget::chainArrowOf(const LevelsArchitecture& level) {
    for (const engine::Ref<engine::SceneObject>& group : level.CheckpointObjects) {
        if (!shown(group.get())) continue;
        const auto* chain = group->getComponent<CheckpointController>();
        const LookAtTargetController* arrow = chain ? chain->Arrow.get() : nullptr;
        if (arrow && shown(&arrow->object())) return &arrow->object();
    }
    return nullptr;
}

// Rings come up one at a time, each revealing the next as it is passed.
engine::SceneObject* LevelTarget::ringOf(const LevelsArchitecture& level) {
    engine::SceneObject* course = level.Rings.get();
    if (!shown(course)) return nullptr;
    for (std::size_t i = 0; i < course->childCount(); ++i) {
        engine::SceneObject* ring = course->child(i);
        if (!shown(ring)) continue;
        // Active children with neither component are skipped, so other objects may sit among the
        // rings.
        if (ring->getComponent<CheckpointCollection>() || ring->getComponent<RingCollisionEnabler>())
            return ring;
    }
    return nullptr;
}

// With several zones shown, their order in ParkingObjects decides.
engine::SceneObject* LevelTarget::zoneOf(const LevelsArchitecture& level) {
    for (const engine::Ref<engine::SceneObject>& zone : level.ParkingObjects)
        if (shown(zone.get())) return zone.get();
    return nullptr;
}
