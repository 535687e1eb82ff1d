#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

// A road ring: the player's vehicle passing through moves the respawn point here, chimes, reveals
// the next ring and removes this one.
class CheckpointCollection : public engine::Component {
public:
    engine::Ref<engine::SceneObject> nextRing;
    bool lastRing = false;
    engine::Ref<engine::AudioSource> TingSound;

    static void describe(engine::TypeBuilder<CheckpointCollection>& t);

    void onTriggerEnter(engine::Collider& other) override;
};
