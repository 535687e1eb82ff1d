#pragma once

#include "engine/core/Component.h"
#include "game/vehicles/PressedKeyCode.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine
class ControlPanel;
class GameplayControl;
class HeliRotorController;

// Flies the helicopter from its control panel's flags: an engine force that builds up while
// lift is held, lift and sink forces that fade with height, forward thrust, turning and a visual
// tilt. Touching "Terren" wrecks it and fails the level.
class HelicopterController : public engine::Component {
public:
    static constexpr float kMaxEngineForce = 50.0f;
    static constexpr float kEngineStep = 0.5f;
    static constexpr float kAirborneIdleForce = 10.0f;  // below this, airborne rotors run as for...
    static constexpr float kAirborneIdleLevel = 15.0f;  // ...this
    static constexpr double kBlastDelay = 0.01;
    static constexpr double kFailDelay = 1.0;

    engine::Ref<engine::AudioSource> HelicopterSound;
    engine::Ref<::ControlPanel> ControlPanel;
    engine::Ref<engine::Rigidbody> HelicopterModel;
    engine::Ref<HeliRotorController> MainRotorController, SubRotorController;
    float TurnForce = 3.0f;
    float ForwardForce = 10.0f;
    float ForwardTiltForce = 20.0f;
    float TurnTiltForce = 30.0f;
    float EffectiveHeight = 100.0f;
    float downSpeed = 2.0f;
    float turnTiltForcePercent = 1.5f;
    float turnForcePercent = 1.3f;
    engine::Ref<engine::SceneObject> Router, HeliBody, BlastRouter, BlastBody;
    float _engineForce = 0.0f;
    bool isBlast = false;
    bool isStart = false;
    engine::Ref<GameplayControl> Gameplay_Script_handler;
    glm::vec2 hMove{0.0f};
    glm::vec2 hTilt{0.0f};
    float hTurn = 0.0f;
    bool IsOnGround = true;
    float maxHeight = 0.0f;
    float floatStrength = 0.0f;
    float speed = 0.0f;

    static void describe(engine::TypeBuilder<HelicopterController>& t);

    float EngineForce() const { return _engineForce; }
    void setEngineForce(float value);
    void OnKeyPressed(const std::vector<PressedKeyCode>& obj);

    void onStart() override;
    void onPhysicsStep() override;
    void onContactStart(const engine::Contact& contact) override;
    void onContactEnd(const engine::Contact& contact) override;

    engine::Task Delay_Explosion_Fire();

private:
    void lift();
    void move();
    void tilt();
    float step() const;
    float bodyMass() const;
};
