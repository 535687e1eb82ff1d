#pragma once

#include "engine/core/Component.h"

class GameplayControl;

// Sits on a vehicle's load: the load touching the ground fails the level.
class CargoFallTriggerScript : public engine::Component {
public:
    engine::Ref<GameplayControl> Gameplay_Script_handler;

    static void describe(engine::TypeBuilder<CargoFallTriggerScript>& t);

    void onTriggerEnter(engine::Collider& other) override;
};
