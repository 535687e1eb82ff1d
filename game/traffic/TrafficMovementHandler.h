#pragma once

#include "engine/core/Component.h"

// Traffic on a waypoint path that gives way to the player: larger traffic with ten animated slots.
class TrafficMovementHandler : public engine::Component {
public:
    static constexpr int kSlots = 10;

    static void describe(engine::TypeBuilder<TrafficMovementHandler>& t);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
