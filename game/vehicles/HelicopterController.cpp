/*
 * Flies the helicopter from the control panel's flags until it is wrecked. The panel's key event
 * reaches OnKeyPressed, which changes the engine force and the smoothed input hMove. onPhysicsStep
 * then turns both into lift, thrust, yaw and tilt on HelicopterModel. Contacts keep IsOnGround up
 * to date, which limits the controls, and touching an object tagged "Terren" starts the delayed
 * blast that sets isBlast and fails the level.
 */
#include "game/vehicles/HelicopterController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "game/state/GameplayControl.h"
#include "game/vehicles/ControlPanel.h"
#include "game/vehicles/HeliRotorController.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Holds t within 0 and 1, so callers may pass a raw step product or height share without
// overshooting b.
float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Toward level flight by one step, against the sign of the input.
float drift(float value, float step) {
    if (value > 0.0f) return -step;
    if (value < 0.0f) return step;
    return 0.0f;
}

}  // namespace

void HelicopterController::describe(engine::TypeBuilder<HelicopterController>& t) {
    using H = HelicopterController;
    t.name("HelicopterController")
        .field("HelicopterSound", &H::HelicopterSound)
        .field("ControlPanel", &H::ControlPanel)
        .field("HelicopterModel", &H::HelicopterModel)
        .field("MainRotorController", &H::MainRotorController)
        .field("SubRotorController", &H::SubRotorController)
        .field("TurnForce", &H::TurnForce)
        .field("ForwardForce", &H::ForwardForce)
        .field("ForwardTiltForce", &H::ForwardTiltForce)
        .field("TurnTiltForce", &H::TurnTiltForce)
        .field("EffectiveHeight", &H::EffectiveHeight)
        .field("downSpeed", &H::downSpeed)
        .field("turnTiltForcePercent", &H::turnTiltForcePercent)
        .field("turnForcePercent", &H::turnForcePercent)
        .field("Router", &H::Router)
        .field("HeliBody", &H::HeliBody)
        .field("BlastRouter", &H::BlastRouter)
        .field("BlastBody", &H::BlastBody)
        .field("_engineForce", &H::_engineForce)
        .field("isBlast", &H::isBlast)
        .field("isStart", &H::isStart)
        .field("Gameplay_Script_handler", &H::Gameplay_Script_handler)
        .field("hMove", &H::hMove)
        .field("hTilt", &H::hTilt)
        .field("hTurn", &H::hTurn)
        .field("IsOnGround", &H::IsOnGround)
        .field("maxHeight", &H::maxHeight)
        .field("floatStrength", &H::floatStrength)
        .field("speed", &H::speed);
}

float HelicopterController::step() const {
    return time().fixedDeltaTime();
}

// Forces are multiplied by this so that the resulting acceleration does not depend on the body's
// mass.
float HelicopterController::bodyMass() const {
    return HelicopterModel->mass;
}

void HelicopterController::onStart() {
    // The handler holds a Ref and tests it on each call, so a key event that finds no controller
    // does nothing.
    const engine::Ref<HelicopterController> self(this);
    ControlPanel->subscribeKeyPressed([self](const std::vector<PressedKeyCode>& keys) {
        if (HelicopterController* h = self.get()) h->OnKeyPressed(keys);
    });
}

void HelicopterController::setEngineForce(float value) {
    // Airborne, the rotors and the sound never drop below the idle level.
    const float e = value < kAirborneIdleForce && !IsOnGround ? kAirborneIdleLevel : value;
    // An e of 20 gives rotor speeds of 1600 and 800 and a pitch of 0.5. The main rotor reaches its
    // own limit of 3000 at 37.5, and the pitch stops rising at 48.
    MainRotorController->RotarSpeed = e * 80.0f;
    SubRotorController->RotarSpeed = e * 40.0f;
    // isStart makes the sound start once rather than on every force change; stopping clears it so
    // the next rise plays again.
    if (!isStart) {
        HelicopterSound->play();
        isStart = true;
    }
    if (e <= 0.0f) {
        HelicopterSound->stop();
        isStart = false;
    }
    HelicopterSound->setPitch(std::clamp(e / 40.0f, 0.0f, 1.2f));
    // Keeps the requested value, not the raised e, so the idle level affects only rotors and sound
    // and never the lift.
    _engineForce = value;
}

void HelicopterController::OnKeyPressed(const std::vector<PressedKeyCode>& obj) {
    const float d = step();
    // Defaults for this step: unless a direction flag below replaces them, the input falls back
    // towards zero at one unit per second.
    float ty = drift(hMove.y, d);
    float tx = drift(hMove.x, d);
    // The leading :: is needed to name the class, since the member of the same name hides it here.
    const ::ControlPanel& panel = *ControlPanel;
    // At most one entry arrives; its value is not looked at, every flag is.
    for (std::size_t i = 0; i < obj.size(); ++i) {
        if (panel.IsSpeedup && EngineForce() != kMaxEngineForce) setEngineForce(EngineForce() + kEngineStep);
        if (panel.IsSpeedDown) {
            setEngineForce(EngineForce() - kEngineStep);
            // The force bottoms out at zero on the ground but at one step in the air.
            if (EngineForce() < kEngineStep) setEngineForce(IsOnGround ? 0.0f : kEngineStep);
        }
        // On the ground nothing past the lift moves it.
        if (panel.IsForward) {
            // Leaves the loop, so the flags tested further down are skipped too, but the drift is
            // still applied after it.
            if (IsOnGround) break;
            ty = d * speed;
        }
        if (panel.IsBack) {
            if (IsOnGround) break;
            ty = -d * speed;
        }
        if (panel.IsLeft) {
            if (IsOnGround) break;
            tx = -d * speed;
        }
        if (panel.IsRight) {
            if (IsOnGround) break;
            tx = d * speed;
        }
        if (panel.IsTurnRight) {
            if (IsOnGround) break;
            // Forward or backward input weakens the turn: with turnForcePercent at 1.5 and hMove.y
            // at 1, a third of the torque remains.
            HelicopterModel->addRelativeTorque(
                {0.0f, (turnForcePercent - std::fabs(hMove.y)) * bodyMass(), 0.0f});
        }
        if (panel.IsTurnLeft) {
            if (IsOnGround) break;
            HelicopterModel->addRelativeTorque(
                {0.0f, -(turnForcePercent - std::fabs(hMove.y)) * bodyMass(), 0.0f});
        }
    }
    // Keeps both inputs within -1 and 1, the range that move and tilt scale from.
    hMove.x = std::clamp(hMove.x + tx, -1.0f, 1.0f);
    hMove.y = std::clamp(hMove.y + ty, -1.0f, 1.0f);
}

void HelicopterController::onPhysicsStep() {
    // A wrecked helicopter gets no more lift, thrust or tilt from here.
    if (isBlast) return;
    const ::ControlPanel& panel = *ControlPanel;
    // On the ground with neither speed flag held, lift adds no force, and the hover push below is
    // withheld as well.
    if (panel.IsSpeedup || panel.IsSpeedDown || IsOnGround) {
        if (HelicopterModel->transform().localPosition().y < maxHeight) lift();
    } else {
        // A small upward push that stands in for lift while the speed buttons are released in the
        // air.
        HelicopterModel->addForce({0.0f, step() * floatStrength, 0.0f});
    }
    move();
    tilt();
}

void HelicopterController::lift() {
    const ::ControlPanel& panel = *ControlPanel;
    const float h = HelicopterModel->transform().position().y;
    // Lift thins out with height: 1 at ground level, 0.75 at a quarter of EffectiveHeight and 0
    // from EffectiveHeight up.
    float u = 1.0f - std::clamp(h / EffectiveHeight, 0.0f, 1.0f);
    if (panel.IsSpeedup) {
        u = lerp(0.0f, EngineForce(), u) * bodyMass();
        HelicopterModel->addRelativeForce({0.0f, u, 0.0f});
    }
    // With both held, the sink starts from the lift already worked out.
    if (panel.IsSpeedDown) {
        u = lerp(0.0f, EngineForce(), u) * bodyMass();
        HelicopterModel->addRelativeForce({0.0f, -u * downSpeed, 0.0f});
    }
}

void HelicopterController::move() {
    const ::ControlPanel& panel = *ControlPanel;
    engine::Rigidbody& body = *HelicopterModel;
    // Forward flight is held up at twice the rate of the hover push, as long as it stays below
    // maxHeight.
    if (panel.IsForward && !IsOnGround && body.transform().localPosition().y < maxHeight)
        body.addForce({0.0f, 2.0f * step() * floatStrength, 0.0f});
    const float turn = TurnForce * lerp(hMove.x, hMove.x * (turnTiltForcePercent - std::fabs(hMove.x)),
                                        std::max(0.0f, hMove.x));
    // hTurn persists between steps and closes only part of the gap each time, so the yaw builds up
    // and fades gradually.
    hTurn = lerp(hTurn, turn, step() * TurnForce);
    body.addRelativeTorque({0.0f, hTurn * bodyMass(), 0.0f});
    // Only forward input pushes; backward input only tilts.
    body.addRelativeForce({0.0f, 0.0f, std::max(0.0f, hMove.y * ForwardForce * bodyMass())});
}

void HelicopterController::tilt() {
    // Tilt follows the input with a lag, closing a share equal to the step length: 2 percent of
    // the gap at 0.02 s.
    hTilt.x = lerp(hTilt.x, hMove.x * TurnTiltForce, step());
    hTilt.y = lerp(hTilt.y, hMove.y * ForwardTiltForce, step());
    engine::Transform& t = HelicopterModel->transform();
    // The current yaw is written back unchanged, so the turning done by the torques is kept while
    // pitch and roll are set.
    t.setLocalEulerAngles({hTilt.y, t.localEulerAngles().y, -hTilt.x});
}

// Any contact counts as ground; only the tag decides whether the blast follows.
void HelicopterController::onContactStart(const engine::Contact& contact) {
    IsOnGround = true;
    const engine::SceneObject& other = contact.otherCollider->object();
    log().info("Name:{}", other.name());
    if (other.compareTag("Terren") && !isBlast) {
        log().info("Parking Blast");
        startSequence(Delay_Explosion_Fire());
    }
}

void HelicopterController::onContactEnd(const engine::Contact&) {
    IsOnGround = false;
}

// Runs as a coroutine: waits, swaps the intact parts for the blast ones, drives the body down,
// then waits again before failing the level.
engine::Task HelicopterController::Delay_Explosion_Fire() {
    co_await engine::wait::seconds(kBlastDelay);
    HelicopterSound->stop();
    BlastRouter->setActive(true);
    BlastBody->setActive(true);
    Router->setActive(false);
    // Comes after setActive, so the blast rotor is already active when it is thrown.
    BlastRouter->require<engine::Rigidbody>().addExplosionForce(1000.0f, {0.0f, 1.0f, 0.0f}, 10.0f);
    HeliBody->setActive(false);
    engine::Rigidbody& own = require<engine::Rigidbody>();
    own.drag = 0.0f;
    // Set before bodyMass() is read below, so the new mass counts there if this is the same body
    // as HelicopterModel.
    own.mass = 10000.0f;
    // Grows with height, the reverse of the share in lift: at half of EffectiveHeight, half the
    // engine force goes into the downward push.
    const float heightShare =
        std::clamp(HelicopterModel->transform().position().y / EffectiveHeight, 0.0f, 1.0f);
    const float f = lerp(0.0f, EngineForce(), heightShare) * bodyMass();
    HelicopterModel->addRelativeForce({0.0f, -f * 800.0f, 0.0f});
    // A second contact within the delay gets this far too, but only the first wrecks and fails.
    if (isBlast) co_return;
    engine::Transform& t = HelicopterModel->transform();
    t.setLocalEulerAngles(t.localEulerAngles() + glm::vec3(90.0f, 0.0f, 0.0f));
    // Set before the second wait, so flight stops and further contacts start no new blast while
    // the failure is pending.
    isBlast = true;
    co_await engine::wait::seconds(kFailDelay);
    GameplayControl::of(Gameplay_Script_handler).level_fail_dailoug();
}
