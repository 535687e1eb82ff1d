#pragma once

#include "app/runner/InputSource.h"
#include "app/window/Gamepads.h"
#include "app/window/InputTranslator.h"

#include <functional>

namespace window {

class Window;

// The window's input source: drains SDL's event queue before each frame. Input goes through the
// translator; closing the window, focus and size changes, attached gamepads and the window
// actions (fullscreen, screenshot) are handled here. A script's keys and clicks are pushed onto
// the same queue as SDL events, so they take the player's way through the bindings.
class SdlEventPump final : public runner::InputSource {
public:
    SdlEventPump(Window& window, const KeyBindings& bindings);

    void onScreenshot(std::function<void()> take) { screenshot_ = std::move(take); }
    Gamepads& gamepads() { return gamepads_; }

    void poll(engine::InputMapper& input) override;
    // The key SDL knows by that name (false for a name it does not know), or the left mouse
    // button at screen pixels, turned back into window units.
    bool giveKey(std::string_view name, bool down) override;
    bool givePointer(glm::vec2 screen, bool down) override;

private:
    void windowEvent(const SDL_WindowEvent& e, engine::InputMapper& input);
    void act(KeyBindings::Action action);

    Window& window_;
    Gamepads gamepads_;
    InputTranslator translator_;
    std::function<void()> screenshot_;
};

}  // namespace window
