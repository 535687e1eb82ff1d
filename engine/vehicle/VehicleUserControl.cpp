#include "engine/vehicle/VehicleUserControl.h"

#include "engine/input/Input.h"
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Keys and buttons are all or nothing: the wheels follow the hands at these rates (full lock per
// second), back toward straight faster than away from it, with less lock the faster it goes.
constexpr float kSteerIn = 4.0f;
constexpr float kSteerOut = 8.0f;
constexpr float kLockAtSpeed = 0.45f;    // share of full lock left at kFullLockSpeed and above
constexpr float kFullLockSpeed = 25.0f;  // m/s

float heldAsOne(const Ref<Button>& button) {
    // An unset button counts as not held.
    const Button* b = button.get();
    return b && b->held() ? 1.0f : 0.0f;
}

}  // namespace

void VehicleUserControl::onPhysicsStep() {
    VehicleController& vehicle = require<VehicleController>();
    const Hands hands = read();
    // Opposite inputs that cancel to exactly 0 count as nothing held, so pressing both ways at
    // once lets go.
    if (hands.any()) {
        apply(vehicle, hands);
        driving_ = true;
    } else if (driving_) {
        letGo(vehicle);
        driving_ = false;
    }
}

void VehicleUserControl::onDeactivate() {
    // A vehicle put away while a pedal is down must not drive off when it comes back.
    if (!driving_) return;
    // Unlike the physics step, this does not insist on a controller; with none there is nothing to
    // reset.
    if (VehicleController* vehicle = getComponent<VehicleController>()) letGo(*vehicle);
    driving_ = false;
}

VehicleUserControl::Hands VehicleUserControl::read() const {
    const Input* input = engine().service<Input>();
    const Joystick* stick = joystick.get();
    const glm::vec2 tilt = stick && stick->isActiveAndEnabled() ? stick->deflection() : glm::vec2(0.0f);
    Hands h;
    h.forward = axis(input, throttleAxis) + heldAsOne(accelerateButton) - heldAsOne(brakeButton) + tilt.y;
    h.steer = axis(input, steeringAxis) + heldAsOne(rightButton) - heldAsOne(leftButton) + tilt.x;
    h.forward = std::clamp(h.forward, -1.0f, 1.0f);
    h.steer = std::clamp(h.steer, -1.0f, 1.0f);
    h.handbrake = handbrakeHeld(input) || heldAsOne(handbrakeButton) > 0.0f;
    return h;
}

float VehicleUserControl::axis(const Input* input, const std::string& name) const {
    return input && !name.empty() ? input->axis(name) : 0.0f;
}

bool VehicleUserControl::handbrakeHeld(const Input* input) const {
    if (!input) return false;
    return (!handbrakeKey.empty() && input->getKey(handbrakeKey)) ||
           (handbrakeGamepadButton >= 0 && input->gamepadButton(handbrakeGamepadButton));
}

float VehicleUserControl::easedSteering(const VehicleController& vehicle, float wanted) {
    const float speedShare = std::clamp(std::abs(vehicle.forwardSpeed()) / kFullLockSpeed, 0.0f, 1.0f);
    const float target = wanted * (1.0f - (1.0f - kLockAtSpeed) * speedShare);
    const bool outward = std::abs(target) > std::abs(steering_) && target * steering_ >= 0.0f;
    const float step = (outward ? kSteerIn : kSteerOut) * time().fixedDeltaTime();
    steering_ += std::clamp(target - steering_, -step, step);
    return steering_;
}

void VehicleUserControl::apply(VehicleController& vehicle, const Hands& hands) {
    const bool wheeled = vehicle.activeDefinition().kind == VehicleKind::Wheeled;
    vehicle.steering = wheeled ? easedSteering(vehicle, hands.steer) : hands.steer;
    vehicle.handbrake = hands.handbrake ? 1.0f : 0.0f;
    if (vehicle.activeDefinition().kind == VehicleKind::Water) {
        vehicle.throttle = hands.forward;
        vehicle.brake = 0.0f;
        return;
    }
    const float speed = vehicle.forwardSpeed();
    const bool against =
        (hands.forward < 0.0f && speed > reverseSpeed) || (hands.forward > 0.0f && speed < -reverseSpeed);
    if (against) {
        vehicle.throttle = 0.0f;
        vehicle.brake = std::abs(hands.forward);
        return;
    }
    vehicle.throttle = hands.forward;
    // Steering alone keeps the wheels free: a tank turns on the spot by driving its sides.
    vehicle.brake = hands.forward == 0.0f && hands.steer == 0.0f ? idleBrake : 0.0f;
}

void VehicleUserControl::letGo(VehicleController& vehicle) {
    vehicle.throttle = 0.0f;
    vehicle.steering = 0.0f;
    steering_ = 0.0f;
    vehicle.handbrake = 0.0f;
    vehicle.brake = idleBrake;
}

}  // namespace engine
