#pragma once

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

// A character standing in the level: whatever runs into it plays its death and, a little later,
// removes it. Only characters tagged "Soldier" react.
class CivillianHitTriger : public engine::Component {
public:
    static constexpr double kRemoveDelay = 2.5;

    engine::Ref<engine::AudioSource> HitSound;

    static void describe(engine::TypeBuilder<CivillianHitTriger>& t);

    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Task DestroyChar();
};
