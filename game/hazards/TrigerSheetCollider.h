#pragma once

#include "engine/core/Component.h"

// Brings a character on stage when the player arrives; it stays there.
class TrigerSheetCollider : public engine::Component {
public:
    engine::Ref<engine::SceneObject> LiveCharcter;

    static void describe(engine::TypeBuilder<TrigerSheetCollider>& t);

    void onTriggerEnter(engine::Collider& other) override;
};
