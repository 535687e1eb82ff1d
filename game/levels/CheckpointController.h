#pragma once

#include "engine/core/Component.h"
#include "game/environment/LookAtTargetController.h"
#include "game/levels/Checkpoint.h"

#include <cstdint>
#include <vector>

// Shows a chain of checkpoints one at a time, in order, with a guide arrow turned toward the one
// shown; touching it moves on, and after the last one the arrow goes away.
class CheckpointController : public engine::Component {
public:
    std::vector<engine::Ref<Checkpoint>> CheckpointsList;
    engine::Ref<LookAtTargetController> Arrow;
    engine::Ref<Checkpoint> CurrentCheckpoint;
    std::int32_t CheckpointId = 0;

    static void describe(engine::TypeBuilder<CheckpointController>& t);

    void onStart() override;

private:
    void SetCurrentCheckpoint(const engine::Ref<Checkpoint>& checkpoint);
    void CheckpointActivated();
    void subscribeTo(Checkpoint& checkpoint);
};
