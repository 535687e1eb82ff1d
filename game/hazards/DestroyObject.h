#pragma once

#include "engine/core/Component.h"

// A pit: whatever falls in is removed, the player's vehicle included.
class DestroyObject : public engine::Component {
public:
    static void describe(engine::TypeBuilder<DestroyObject>& t);

    void onTriggerEnter(engine::Collider& other) override;
};
