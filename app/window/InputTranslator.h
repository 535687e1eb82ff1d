#pragma once

#include "app/window/KeyBindings.h"

#include <SDL.h>
#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class InputMapper;
}

namespace window {

// Turns SDL's keyboard, mouse, touch and game-controller events into the engine's raw input, as
// the bindings say. A control is held while any of its keys or gamepad inputs is: its game key
// goes down with the first and up with the last. Keys no control names reach the game under their
// own names, except a name some control presses, which only that control does. Gamepad buttons
// act only through the controls they are bound to, never by number: a component's own button
// (a vehicle's handbrake button) would otherwise go on working whatever the player rebinds.
// Pointer positions are scaled from window units to drawable pixels, the UI model's screen.
class InputTranslator {
public:
    explicit InputTranslator(const KeyBindings& bindings);

    void setViewport(glm::vec2 windowSize, glm::vec2 drawableSize);
    // Which engine gamepad an SDL controller instance is; every controller is gamepad 0 without it.
    void setPadSlots(std::function<int(SDL_JoystickID)> slotOf) { slotOf_ = std::move(slotOf); }

    // Hands one event to the mapper; returns the window action it asked for, if any.
    KeyBindings::Action translate(const SDL_Event& event, engine::InputMapper& input);
    // Lets go of everything held (the window lost focus: no key stays stuck down).
    void releaseAll(engine::InputMapper& input);

private:
    KeyBindings::Action key(const SDL_KeyboardEvent& e, engine::InputMapper& input);
    void mouseButton(const SDL_MouseButtonEvent& e, engine::InputMapper& input);
    void finger(const SDL_TouchFingerEvent& e, engine::InputMapper& input);
    KeyBindings::Action padButton(const SDL_ControllerButtonEvent& e, engine::InputMapper& input);
    KeyBindings::Action padAxis(const SDL_ControllerAxisEvent& e, engine::InputMapper& input);
    // One source of a control went down or up; the control's key follows the first and the last.
    KeyBindings::Action source(int control, const std::string& id, bool down, engine::InputMapper& input);
    glm::vec2 toPixels(float x, float y) const { return {x * scale_.x, y * scale_.y}; }

    const KeyBindings& bindings_;
    std::function<int(SDL_JoystickID)> slotOf_;
    glm::vec2 scale_{1.0f};
    glm::vec2 drawable_{1.0f};
    std::vector<std::set<std::string>> held_;  // per control, the sources holding it
    std::set<std::string> pushedAxes_;         // axis inputs past their threshold
    std::set<std::string> passedKeys_;         // unbound keys held, by game name
    std::map<SDL_FingerID, int> fingers_;      // finger -> pointer id
};

}  // namespace window
