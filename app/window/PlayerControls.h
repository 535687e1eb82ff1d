#pragma once

#include "engine/core/Engine.h"

#include <string>

namespace engine {
class Input;
class VehicleController;
}  // namespace engine

namespace window {

class KeyBindings;

// What the keyboard and gamepad do in the window that no component does, once Input has the
// frame's events (driving is the vehicle's own VehicleUserControl, on the axes the bindings set):
// - a control that names UI buttons taps the first one shown (horn, reset); reset with no such
//   button resets the Player's vehicle;
// - a control that holds UI buttons presses the shown ones when its key goes down and lets them go
//   when it comes up (the helicopter's lift and turn buttons);
// - the water axes ("Water Horizontal", "Water Vertical": the water keys and the right stick)
//   deflect the on-screen joysticks no finger holds, which is how the water vehicle steers.
class PlayerControls final : public engine::EngineSystem {
public:
    PlayerControls(engine::Engine& engine, engine::Input& input, const KeyBindings& bindings);

    void beginFrame() override;

private:
    engine::VehicleController* playerVehicle() const;
    void tapButtons();
    void holdButtons();
    bool tapFirstShown(const std::string& control);
    void steerJoysticks();

    engine::Engine& engine_;
    engine::Input& input_;
    const KeyBindings& bindings_;
    bool steeringSticks_ = false;
};

}  // namespace window
