#include "game/levels/RingCollisionEnabler.h"

#include "engine/minimap/MiniMapItem.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/soundManagerGamePlay.h"
#include "game/state/Names.h"

namespace {

// The submarine is known by its root, whatever its parts are tagged; other vehicles by the part.
bool isWaterVehicle(engine::Collider& other) {
    return other.object().root().compareTag(Tags::kSubmarine) || other.object().compareTag(Tags::kPlayer);
}

}  // namespace

void RingCollisionEnabler::describe(engine::TypeBuilder<RingCollisionEnabler>& t) {
    t.name("RingCollisionEnabler").field("nextRing", &RingCollisionEnabler::nextRing);
}

void RingCollisionEnabler::onTriggerEnter(engine::Collider& other) {
    if (!isWaterVehicle(other)) return;
    // A second collider of the same vehicle must not pass the ring again.
    require<engine::BoxCollider>().setEnabled(false);
    soundManagerGamePlay::instance->playRingCheckpoint();
    if (nextRing) nextRing->setActive(true);
    require<engine::MiniMapItem>().removeItem();
    object().destroy();
}
