/*
 * Raises the checkpoint's event for any collider that enters, skipping the call when nobody has
 * subscribed.
 */
#include "game/levels/Checkpoint.h"

#include "engine/core/Log.h"

void Checkpoint::describe(engine::TypeBuilder<Checkpoint>& t) {
    t.name("Checkpoint");
}

void Checkpoint::onTriggerEnter(engine::Collider&) {
    log().info("Activate");
    if (CheckpointActivated.hasSubscribers()) CheckpointActivated.raise();
}
