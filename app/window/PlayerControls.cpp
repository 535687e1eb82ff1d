#include "app/window/PlayerControls.h"

#include "app/window/KeyBindings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"

#include <cmath>

namespace window {

namespace {
// Below this speed (m/s) pulling back reverses instead of braking.
constexpr float kBrakeSpeed = 0.5f;
constexpr int kWaterAxisX = 2;
constexpr int kWaterAxisY = 3;
}  // namespace

PlayerControls::PlayerControls(engine::Engine& engine, engine::Input& input, const KeyBindings& bindings)
    : engine_(engine), input_(input), bindings_(bindings) {}

void PlayerControls::beginFrame() {
    drive();
    tapButtons();
    steerJoysticks();
}

float PlayerControls::held(const std::string& control) const {
    const std::string key = bindings_.keyOf(control);
    return !key.empty() && input_.getKey(key) ? 1.0f : 0.0f;
}

engine::VehicleController* PlayerControls::playerVehicle() const {
    engine::SceneObject* player = engine_.findWithTag("Player");
    engine::VehicleController* vehicle = player ? player->getComponent<engine::VehicleController>() : nullptr;
    return vehicle && vehicle->isActiveAndEnabled() ? vehicle : nullptr;
}

void PlayerControls::drive() {
    const float ahead = input_.axis("Vertical");
    const float steer = input_.axis("Horizontal");
    const float handbrake = held("handbrake");
    const bool engaged = ahead != 0.0f || steer != 0.0f || handbrake > 0.0f;
    if (!engaged && !driving_) return;
    driving_ = engaged;
    engine::VehicleController* vehicle = playerVehicle();
    if (!vehicle) return;
    const float speed = vehicle->forwardSpeed();
    const bool against = (ahead < 0.0f && speed > kBrakeSpeed) || (ahead > 0.0f && speed < -kBrakeSpeed);
    vehicle->throttle = against ? 0.0f : ahead;
    vehicle->brake = against ? std::abs(ahead) : 0.0f;
    vehicle->steering = steer;
    vehicle->handbrake = handbrake;
}

void PlayerControls::tapButtons() {
    for (const KeyBindings::Control& c : bindings_.controls()) {
        if (c.key.empty() || !input_.getKeyDown(c.key)) continue;
        if (tapFirstShown(c.name) || c.name != "reset") continue;
        if (engine::VehicleController* vehicle = playerVehicle()) vehicle->resetVehicle();
    }
}

bool PlayerControls::tapFirstShown(const std::string& control) {
    const KeyBindings::Control* c = bindings_.control(control);
    if (!c) return false;
    for (const std::string& path : c->presses) {
        engine::SceneObject* object = engine_.findPath(path);
        engine::Button* button = object && object->activeInHierarchy() ? object->getComponent<engine::Button>() : nullptr;
        if (!button || !button->isInteractable()) continue;
        button->press();
        button->release();
        button->click();
        return true;
    }
    return false;
}

void PlayerControls::steerJoysticks() {
    const auto stick = [this](int axis) {
        const float v = input_.gamepadAxis(axis);
        return std::abs(v) < input_.gamepadDeadZone() ? 0.0f : v;
    };
    float x = held("water right") - held("water left");
    float y = held("water ahead") - held("water astern");
    if (x == 0.0f) x = stick(kWaterAxisX);
    if (y == 0.0f) y = stick(kWaterAxisY);
    const bool engaged = x != 0.0f || y != 0.0f;
    if (!engaged && !steeringSticks_) return;
    steeringSticks_ = engaged;
    engine_.scene().forEachObject([&](engine::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (engine::Joystick* j : o.getComponents<engine::Joystick>())
            if (j->isActiveAndEnabled() && !j->held()) j->setDeflection(x, y);
    });
}

}  // namespace window
