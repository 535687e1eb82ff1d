#pragma once

#include "engine/core/Component.h"
#include "game/vehicles/Axis.h"

#include <glm/glm.hpp>

// Spins a helicopter rotor about one of its own axes at RotarSpeed degrees per second of game
// time, keeping the other two of the angles it was authored with.
class HeliRotorController : public engine::Component {
public:
    static constexpr float kMaxSpeed = 3000.0f;

    Axis RotateAxis = Axis::Y;
    float RotarSpeed = 0.0f;  // degrees per second, kept within 0 .. kMaxSpeed
    float rotateDegree = 0.0f;
    glm::vec3 OriginalRotate{0.0f};  // local Euler angles before the first frame

    static void describe(engine::TypeBuilder<HeliRotorController>& t);

    void onStart() override;
    void onFrame() override;
};
