#pragma once

#include "engine/core/Component.h"

// Traffic on a waypoint path that gives way to the player: a car with four animated slots.
class trafficcarScript : public engine::Component {
public:
    static constexpr int kSlots = 4;

    static void describe(engine::TypeBuilder<trafficcarScript>& t);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
