#pragma once

#include "engine/core/Component.h"

// Scenery that is only there while the player is inside the volume.
class basetriger : public engine::Component {
public:
    engine::Ref<engine::SceneObject> basestuff;

    static void describe(engine::TypeBuilder<basetriger>& t);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
