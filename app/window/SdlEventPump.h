#pragma once

#include "app/runner/InputSource.h"
#include "app/window/Gamepads.h"
#include "app/window/InputTranslator.h"

#include <functional>

namespace window {

class Window;

// The window's input source: drains SDL's event queue before each frame. Input goes through the
// translator; closing the window, focus and size changes, attached gamepads and the window
// actions (fullscreen, screenshot) are handled here.
class SdlEventPump final : public runner::InputSource {
public:
    SdlEventPump(Window& window, const KeyBindings& bindings);

    void onScreenshot(std::function<void()> take) { screenshot_ = std::move(take); }
    Gamepads& gamepads() { return gamepads_; }

    void poll(engine::InputMapper& input) override;

private:
    void windowEvent(const SDL_WindowEvent& e, engine::InputMapper& input);
    void act(KeyBindings::Action action);

    Window& window_;
    Gamepads gamepads_;
    InputTranslator translator_;
    std::function<void()> screenshot_;
};

}  // namespace window
