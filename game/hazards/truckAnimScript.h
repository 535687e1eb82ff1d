#pragma once

#include "engine/core/Component.h"

// Puts a ramp and its sliding plane in place the first time the player arrives, then removes
// itself so it never fires again.
class truckAnimScript : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Ramp;
    engine::Ref<engine::SceneObject> SliderPlane;

    static void describe(engine::TypeBuilder<truckAnimScript>& t);

    void onTriggerEnter(engine::Collider& other) override;
};
