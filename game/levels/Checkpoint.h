#pragma once

#include "engine/core/Component.h"
#include "game/levels/CheckpointEvent.h"

// One checkpoint of a chain: tells its subscribers when anything enters its trigger volume.
class Checkpoint : public engine::Component {
public:
    CheckpointEvent CheckpointActivated;

    static void describe(engine::TypeBuilder<Checkpoint>& t);

    void onTriggerEnter(engine::Collider& other) override;
};
