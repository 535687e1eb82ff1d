#pragma once

#include "engine/core/Component.h"

// A water ring: the ship or submarine passing through chimes, reveals the next ring and removes
// this one with its minimap marker.
class RingCollisionEnabler : public engine::Component {
public:
    engine::Ref<engine::SceneObject> nextRing;

    static void describe(engine::TypeBuilder<RingCollisionEnabler>& t);

    void onTriggerEnter(engine::Collider& other) override;
};
