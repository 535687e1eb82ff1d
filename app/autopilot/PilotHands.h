#pragma once

#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {
class Button;
class Joystick;
class SceneObject;
}  // namespace engine

namespace runner {
class GameSession;
}

namespace autopilot {

// The autopilot's hands: only what a player has. The gamepad's left stick (steer and drive, as the
// Horizontal and Vertical axes read it), keys, on-screen sticks, held HUD buttons and mouse clicks
// on a control, all through the session's input as the scenario runner gives them.
class PilotHands {
public:
    explicit PilotHands(runner::GameSession& session) : session_(session) {}

    // The left stick: steer -1 (left) .. 1 (right), drive -1 (brake, then reverse) .. 1.
    void drive(float steer, float forward);
    void key(const std::string& name, bool down);
    void stick(engine::Joystick& joystick, glm::vec2 deflection);
    // Holds the button from now on (a finger kept on it); other held buttons are let go.
    void hold(const std::vector<engine::Button*>& buttons);
    // A mouse click where the control is drawn: down now, up at the next call of nextFrame().
    void click(engine::SceneObject& control);
    bool clicking() const { return clickPending_; }
    // Lets go of everything: sticks centred, keys up, buttons released.
    void letGo();
    // Before each frame: finishes a click begun in the frame before.
    void nextFrame();

private:
    runner::GameSession& session_;
    glm::vec2 pad_{0.0f};
    std::vector<std::string> keysDown_;
    std::vector<engine::Ref<engine::Button>> held_;
    std::vector<engine::Ref<engine::Joystick>> sticks_;
    bool clickPending_ = false;
    glm::vec2 clickAt_{0.0f};
};

}  // namespace autopilot
