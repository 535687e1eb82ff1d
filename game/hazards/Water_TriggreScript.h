#pragma once

#include "engine/core/Component.h"

class GameplayControl;

// A water volume: the player's vehicle, or anything marked to fail the level, falling in ends it.
class Water_TriggreScript : public engine::Component {
public:
    engine::Ref<GameplayControl> Gameplay_Script_handler;

    static void describe(engine::TypeBuilder<Water_TriggreScript>& t);

    void onTriggerEnter(engine::Collider& other) override;
};
