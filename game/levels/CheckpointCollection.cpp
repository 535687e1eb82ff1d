/*
 * Reacts to a road ring being entered by a collider tagged as the player. The ring's own position
 * and rotation are copied to the current respawn point, so they must be read before the ring
 * destroys itself.
 */
#include "game/levels/CheckpointCollection.h"

#include "engine/physics/Collider.h"
#include "game/state/GameplayControl.h"
#include "game/state/Names.h"

void CheckpointCollection::describe(engine::TypeBuilder<CheckpointCollection>& t) {
    t.name("CheckpointCollection")
        .field("nextRing", &CheckpointCollection::nextRing)
        .field("lastRing", &CheckpointCollection::lastRing)
        .field("TingSound", &CheckpointCollection::TingSound);
}

void CheckpointCollection::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag(Tags::kPlayer)) return;
    TingSound->play();
    engine::Transform& respawn = GameplayControl::of(GameplayControl::current).respawnPoint().transform();
    respawn.setPosition(transform().position());
    respawn.setRotation(transform().rotation());
    // With lastRing set, nextRing is ignored even if the scene assigned one.
    if (!lastRing && nextRing) nextRing->setActive(true);
    object().destroy();
}
