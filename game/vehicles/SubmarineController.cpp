/*
 * Turns held controls into motion of Movable in a fixed order each physics step: read the stick,
 * free or freeze the body, move, turn, then restore the height. The up and down flags last from
 * press to release, while the four direction flags are rewritten by the stick. forwardStart
 * carries the forward ramp between steps and is shared with the delayed IncreaseSpeed tasks.
 */
#include "game/vehicles/SubmarineController.h"

#include "engine/core/Time.h"
#include "engine/input/Joystick.h"
#include "engine/math/Transform.h"
#include "engine/physics/Rigidbody.h"

void SubmarineController::describe(engine::TypeBuilder<SubmarineController>& t) {
    using S = SubmarineController;
    t.name("SubmarineController")
        .field("ForwardSpeed", &S::ForwardSpeed)
        .field("BackWardSpeed", &S::BackWardSpeed)
        .field("turnSpeed", &S::turnSpeed)
        .field("UpSpeed", &S::UpSpeed)
        .field("DownSpeed", &S::DownSpeed)
        .field("forwardStart", &S::forwardStart)
        .field("test", &S::test)
        .field("Movable", &S::Movable)
        .field("Joystick", &S::Joystick)
        .field("forward", &S::forward)
        .field("back", &S::back)
        .field("left", &S::left)
        .field("right", &S::right)
        .field("up", &S::up)
        .field("down", &S::down)
        .field("underWater", &S::underWater)
        .op("UpBtnPressed", &S::UpBtnPressed)
        .op("UpBtnReleased", &S::UpBtnReleased)
        .op("DownBtnPressed", &S::DownBtnPressed)
        .op("DownBtnReleased", &S::DownBtnReleased)
        .op("ForwardBtnPressed", &S::ForwardBtnPressed)
        .op("ForwardBtnReleased", &S::ForwardBtnReleased)
        .op("BackWardBtnPressed", &S::BackWardBtnPressed)
        .op("BackWardBtnReleased", &S::BackWardBtnReleased)
        .op("LeftBtnPressed", &S::LeftBtnPressed)
        .op("LeftBtnReleased", &S::LeftBtnReleased)
        .op("RightBtnPressed", &S::RightBtnPressed)
        .op("RightBtnReleased", &S::RightBtnReleased)
        .op("MoveProcess", &S::MoveProcess)
        .op("turnProcess", &S::turnProcess);
}

void SubmarineController::onStart() {
    test = Movable->transform().position().y;
    forwardStart = kRampStart;
}

void SubmarineController::onPhysicsStep() {
    readStick();
    engine::Rigidbody& body = Movable->require<engine::Rigidbody>();
    // A kinematic body is not pushed by forces, so the vehicle stays put when nothing is held. The
    // ramp restarts only when all six flags are off; holding just a turn keeps the speed reached.
    if (anyControl()) {
        body.setKinematic(false);
    } else {
        body.setKinematic(true);
        forwardStart = kRampStart;
    }
    MoveProcess();
    turnProcess();
    // Set after the moves, so forward, back and turning are skipped on the first step unless the
    // field was already true.
    underWater = true;
    engine::Transform& t = Movable->transform();
    const glm::vec3 p = t.position();
    t.setPosition({p.x, test, p.z});
}

// The stick overrides whatever the four direction buttons set since the last step.
void SubmarineController::readStick() {
    const float h = Joystick->horizontal();
    const float v = Joystick->vertical();
    // The threshold itself counts: 0.4 is right, -0.4 is left and 0.39 is neither. The first flag
    // of each pair rules out the second.
    right = h >= kStickThreshold;
    left = !right && h <= -kStickThreshold;
    forward = v >= kStickThreshold;
    back = !forward && v <= -kStickThreshold;
}

void SubmarineController::MoveProcess() {
    engine::Transform& t = Movable->transform();
    const float d = time().fixedDeltaTime();
    if (up && t.position().y < kSurfaceY) t.translate({0.0f, UpSpeed * d, 0.0f});
    if (down) t.translate({0.0f, -DownSpeed * d, 0.0f});
    if (forward && underWater) {
        // While the ramp is at or below ForwardSpeed, each step starts another delayed push, so
        // several can be pending at once. With ForwardSpeed 5.25, three finished pushes take the
        // ramp from 5 to about 5.3, and from then on the body moves at ForwardSpeed directly.
        if (forwardStart <= ForwardSpeed)
            startSequence(IncreaseSpeed());
        else
            t.translate({0.0f, 0.0f, ForwardSpeed * d});
    }
    if (back && underWater) t.translate({0.0f, 0.0f, -BackWardSpeed * d});
}

void SubmarineController::turnProcess() {
    engine::Transform& t = Movable->transform();
    const float d = time().fixedDeltaTime();
    if (left && underWater) t.rotate({0.0f, -turnSpeed * d, 0.0f});
    if (right && underWater) t.rotate({0.0f, turnSpeed * d, 0.0f});
}

engine::Task SubmarineController::IncreaseSpeed() {
    co_await engine::wait::seconds(kRampDelay);
    Movable->transform().translate({0.0f, 0.0f, forwardStart * time().fixedDeltaTime()});
    forwardStart += kRampStep;
}
