/*
 * Walks the checkpoint list by index, keeping one checkpoint active and subscribed to at a time.
 * The checkpoint's event calls CheckpointActivated, which either hands the next one to
 * SetCurrentCheckpoint or ends the chain.
 */
#include "game/levels/CheckpointController.h"

#include "engine/core/MissingReference.h"

void CheckpointController::describe(engine::TypeBuilder<CheckpointController>& t) {
    t.name("CheckpointController")
        .field("CheckpointsList", &CheckpointController::CheckpointsList)
        .field("Arrow", &CheckpointController::Arrow)
        .field("CurrentCheckpoint", &CheckpointController::CurrentCheckpoint)
        .field("CheckpointId", &CheckpointController::CheckpointId);
}

void CheckpointController::onStart() {
    if (CheckpointsList.empty()) return;
    // Hides the whole chain first, since SetCurrentCheckpoint only switches off the one it
    // replaces.
    for (const engine::Ref<Checkpoint>& checkpoint : CheckpointsList) checkpoint->object().setActive(false);
    CheckpointId = 0;
    SetCurrentCheckpoint(CheckpointsList[0]);
}

void CheckpointController::SetCurrentCheckpoint(const engine::Ref<Checkpoint>& checkpoint) {
    if (CurrentCheckpoint) {
        CurrentCheckpoint->object().setActive(false);
        // Without this, entering an earlier checkpoint again could advance the chain a second
        // time.
        CurrentCheckpoint->CheckpointActivated.unsubscribe(this);
    }
    CurrentCheckpoint = checkpoint;
    subscribeTo(*CurrentCheckpoint);
    Arrow->Target = engine::Ref<engine::SceneObject>(&CurrentCheckpoint->object());
    CurrentCheckpoint->object().setActive(true);
}

void CheckpointController::subscribeTo(Checkpoint& checkpoint) {
    // A checkpoint may outlive its controller; a destroyed one is not called.
    const engine::Ref<CheckpointController> self(this);
    checkpoint.CheckpointActivated.subscribe(this, [self] {
        if (self) self->CheckpointActivated();
    });
}

void CheckpointController::CheckpointActivated() {
    CheckpointId += 1;
    // With three checkpoints, ids 1 and 2 select the next one; 3 falls through and closes the
    // chain.
    if (CheckpointId < static_cast<std::int32_t>(CheckpointsList.size())) {
        SetCurrentCheckpoint(engine::at(CheckpointsList, CheckpointId));
        return;
    }
    CurrentCheckpoint->object().setActive(false);
    CurrentCheckpoint->CheckpointActivated.unsubscribe(this);
    Arrow->object().setActive(false);
}
