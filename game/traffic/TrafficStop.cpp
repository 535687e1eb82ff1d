/*
 * Stops or restarts a traffic vehicle by pausing or resuming its path follower and then the
 * animation on each numbered slot. Both directions share one slot lookup, which throws when a slot
 * is absent. The caller's count must therefore not exceed the number of children under the
 * vehicle's first child.
 */
#include "game/traffic/TrafficStop.h"

#include "engine/anim/Animation.h"
#include "engine/core/MissingReference.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/PathFollower.h"

namespace traffic {
namespace {

engine::Animation& slot(engine::SceneObject& vehicle, int index) {
    engine::SceneObject* parts = vehicle.child(0);
    engine::SceneObject* part = parts ? parts->child(static_cast<std::size_t>(index)) : nullptr;
    // A vehicle without a first child ends here too, because part is then null.
    if (!part) throw engine::MissingReference(vehicle.path() + ": no animated slot " + std::to_string(index));
    return part->require<engine::Animation>();
}

}  // namespace

bool isPlayer(const engine::Collider& other) {
    return other.object().compareTag("Player");
}

// Runs repeatedly while the player stays inside the trigger, so it is also applied to a vehicle
// that already stands still.
void halt(engine::SceneObject& vehicle, int slots) {
    vehicle.require<engine::PathFollower>().pause();
    for (int i = 0; i < slots; ++i) slot(vehicle, i).stop();
}

void driveOn(engine::SceneObject& vehicle, int slots) {
    vehicle.require<engine::PathFollower>().resume();
    for (int i = 0; i < slots; ++i) slot(vehicle, i).play();
}

}  // namespace traffic
