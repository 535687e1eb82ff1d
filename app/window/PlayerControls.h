#pragma once

#include "engine/core/Engine.h"

#include <string>

namespace engine {
class Input;
class VehicleController;
}  // namespace engine

namespace window {

class KeyBindings;

// What the keyboard and gamepad do to the game beyond its own key reads, once Input has the
// frame's events:
// - drive: the Player's VehicleController follows the drive axes (ahead, reverse, brake while
//   rolling the other way, steering) and the handbrake control while any of them is worked, and
//   is let go once when the last is released, so on-screen pedals and scripts keep it otherwise;
// - a control that names UI buttons taps the first one shown (horn, reset); reset with no such
//   button resets the vehicle;
// - the water-vehicle controls and the right stick deflect the on-screen joysticks no finger holds.
class PlayerControls final : public engine::EngineSystem {
public:
    PlayerControls(engine::Engine& engine, engine::Input& input, const KeyBindings& bindings);

    void beginFrame() override;

private:
    engine::VehicleController* playerVehicle() const;
    void drive();
    void tapButtons();
    bool tapFirstShown(const std::string& control);
    void steerJoysticks();
    float held(const std::string& control) const;

    engine::Engine& engine_;
    engine::Input& input_;
    const KeyBindings& bindings_;
    bool driving_ = false;
    bool steeringSticks_ = false;
};

}  // namespace window
