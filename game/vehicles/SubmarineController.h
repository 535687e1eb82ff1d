#pragma once

#include "engine/core/Component.h"

namespace engine {
class Joystick;
}

// Steers the water vehicle from its on-screen stick and up/down buttons by moving its body
// directly each physics step, holding it at the height it started at.
class SubmarineController : public engine::Component {
public:
    static constexpr float kStickThreshold = 0.4f;
    static constexpr float kRampStart = 5.0f;
    static constexpr float kRampStep = 0.1f;
    static constexpr double kRampDelay = 0.07;
    static constexpr float kSurfaceY = -2.0f;  // rising works only below this

    float ForwardSpeed = 0.0f;
    float BackWardSpeed = 0.0f;
    float turnSpeed = 0.0f;
    float UpSpeed = 0.0f;
    float DownSpeed = 0.0f;
    float forwardStart = kRampStart;
    float test = 0.0f;  // the held height
    engine::Ref<engine::SceneObject> Movable;
    engine::Ref<engine::Joystick> Joystick;
    bool forward = false, back = false, left = false, right = false, up = false, down = false;
    bool underWater = false;

    static void describe(engine::TypeBuilder<SubmarineController>& t);

    void onStart() override;
    void onPhysicsStep() override;

    void UpBtnPressed() { up = true; }
    void UpBtnReleased() { up = false; }
    void DownBtnPressed() { down = true; }
    void DownBtnReleased() { down = false; }
    void ForwardBtnPressed() { forward = true; }
    void ForwardBtnReleased() { forward = false; }
    void BackWardBtnPressed() { back = true; }
    void BackWardBtnReleased() { back = false; }
    void LeftBtnPressed() { left = true; }
    void LeftBtnReleased() { left = false; }
    void RightBtnPressed() { right = true; }
    void RightBtnReleased() { right = false; }

    void MoveProcess();
    void turnProcess();
    engine::Task IncreaseSpeed();

private:
    void readStick();
    bool anyControl() const { return up || down || right || left || forward || back; }
};
