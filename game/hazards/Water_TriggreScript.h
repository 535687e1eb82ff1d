#pragma once

#include "engine/core/Component.h"

class Gameplay_Script_Handler;

// A water volume: the player's vehicle, or anything marked to fail the level, falling in ends it.
class Water_TriggreScript : public engine::Component {
public:
    engine::Ref<Gameplay_Script_Handler> Gameplay_Script_handler;

    static void describe(engine::TypeBuilder<Water_TriggreScript>& t);

    void onTriggerEnter(engine::Collider& other) override;
};
