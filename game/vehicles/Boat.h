#pragma once

#include "engine/core/Component.h"

// Bobs a floating object on the water and rolls it, the roll running ahead of the bob.
class Boat : public engine::Component {
public:
    static constexpr float kRollDegrees = 3.0f;
    static constexpr float kRollLead = 1.5f;  // radians

    float orgY = 0.0f;
    float waveSpeed = 1.0f;  // radians per second of game time
    float moveDis = 0.2f;

    static void describe(engine::TypeBuilder<Boat>& t);

    void onStart() override;
    void onPhysicsStep() override;
};
