#pragma once

#include "engine/core/Component.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Button.h"

#include <string>

namespace engine {

class Input;
class VehicleController;

// The player's hands on a vehicle. Each physics step it turns the keyboard and gamepad axes, the
// HUD's hold buttons and an on-screen stick into the inputs of the VehicleController on its own
// object. Only an active vehicle gets the hook, so only the one being driven listens.
//
// While nothing is held it leaves the controller to whoever else drives it (a cutscene, a script);
// letting go writes the idle state once: no throttle, no steering, `idleBrake`. Back pressed while
// rolling forward faster than `reverseSpeed` brakes, slower it reverses (and the other way round);
// on water there are no brakes, so back is astern thrust. Attach it before the controller, so each
// step drives with that step's input.
class VehicleUserControl : public Component {
public:
    std::string throttleAxis = "Vertical";    // Input axis: w/s, up/down, gamepad stick; "" for none
    std::string steeringAxis = "Horizontal";  // a/d, left/right, gamepad stick; "" for none
    std::string handbrakeKey = "space";
    int handbrakeGamepadButton = 2;  // SDL's X, as the window binds it (A presses buttons); negative for none
    Ref<Button> accelerateButton;
    Ref<Button> brakeButton;  // brakes, then reverses
    Ref<Button> leftButton;
    Ref<Button> rightButton;
    Ref<Button> handbrakeButton;
    Ref<Joystick> joystick;     // vertical drives, horizontal steers; read only while shown
    float reverseSpeed = 1.0f;  // m/s
    float idleBrake = 0.3f;     // 0 .. 1, while no drive or steering is asked for

    static void describe(TypeBuilder<VehicleUserControl>& t) {
        t.name("VehicleUserControl")
            .field("throttleAxis", &VehicleUserControl::throttleAxis)
            .field("steeringAxis", &VehicleUserControl::steeringAxis)
            .field("handbrakeKey", &VehicleUserControl::handbrakeKey)
            .field("handbrakeGamepadButton", &VehicleUserControl::handbrakeGamepadButton)
            .field("accelerateButton", &VehicleUserControl::accelerateButton)
            .field("brakeButton", &VehicleUserControl::brakeButton)
            .field("leftButton", &VehicleUserControl::leftButton)
            .field("rightButton", &VehicleUserControl::rightButton)
            .field("handbrakeButton", &VehicleUserControl::handbrakeButton)
            .field("joystick", &VehicleUserControl::joystick)
            .field("reverseSpeed", &VehicleUserControl::reverseSpeed)
            .field("idleBrake", &VehicleUserControl::idleBrake);
    }

    // Whether the player's input holds the controller now.
    bool driving() const { return driving_; }

    void onPhysicsStep() override;
    void onDeactivate() override;

private:
    struct Hands {
        float forward = 0.0f;  // -1 .. 1
        float steer = 0.0f;    // -1 .. 1, toward +X
        bool handbrake = false;
        bool any() const { return forward != 0.0f || steer != 0.0f || handbrake; }
    };

    Hands read() const;
    float axis(const Input* input, const std::string& name) const;
    bool handbrakeHeld(const Input* input) const;
    void apply(VehicleController& vehicle, const Hands& hands);
    void letGo(VehicleController& vehicle);
    float easedSteering(const VehicleController& vehicle, float wanted);

    bool driving_ = false;
    float steering_ = 0.0f;  // what the wheels were last asked, eased toward the hands
};

}  // namespace engine
