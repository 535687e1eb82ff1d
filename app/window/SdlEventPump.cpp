/*
 * Drains SDL's queue once a frame, offering each event to the gamepads, the window handling and
 * the translator, whose returned action is carried out at once. giveKey and givePointer only push
 * events, so what they give takes effect when a later poll reads it.
 */
#include "app/window/SdlEventPump.h"

#include "app/window/Window.h"
#include "engine/input/Input.h"

#include <cmath>
#include <string>

namespace window {

SdlEventPump::SdlEventPump(Window& window, const KeyBindings& bindings)
    : window_(window), translator_(bindings) {
    // The lambda holds `this`, so the pump must not be moved or copied once built.
    translator_.setPadSlots([this](SDL_JoystickID id) { return gamepads_.slotOf(id); });
}

void SdlEventPump::poll(engine::InputMapper& input) {
    translator_.setViewport(glm::vec2(window_.windowSize()), glm::vec2(window_.drawableSize()));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Gamepads sees the event before the translator, which asks it for pad slots.
        gamepads_.handle(e);
        if (e.type == SDL_QUIT) window_.requestClose();
        if (e.type == SDL_WINDOWEVENT) windowEvent(e.window, input);
        act(translator_.translate(e, input));
    }
}

// False means SDL has no key of that name, or the event did not get onto the queue.
bool SdlEventPump::giveKey(std::string_view name, bool down) {
    const SDL_Keycode key = SDL_GetKeyFromName(engine::Input::normalizeKeyName(name).c_str());
    if (key == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window_.id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return SDL_PushEvent(&e) == 1;
}

bool SdlEventPump::givePointer(glm::vec2 screen, bool down) {
    // Screen pixels become window units: with a window 1440 wide and a drawable 2880 wide, x 300
    // becomes 150. The lower bound of 1 avoids dividing by zero when the drawable has no size.
    const glm::vec2 units = screen * glm::vec2(window_.windowSize()) /
                            glm::max(glm::vec2(window_.drawableSize()), glm::vec2(1.0f));
    const auto x = static_cast<Sint32>(std::lround(units.x));
    const auto y = static_cast<Sint32>(std::lround(units.y));
    // As a mouse does: it moves there, then the button changes.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = window_.id();
    move.motion.x = x;
    move.motion.y = y;
    SDL_Event button{};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = window_.id();
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = x;
    button.button.y = y;
    return SDL_PushEvent(&move) == 1 && SDL_PushEvent(&button) == 1;
}

void SdlEventPump::windowEvent(const SDL_WindowEvent& e, engine::InputMapper& input) {
    if (e.windowID != window_.id()) return;
    // Releases made while another window has the focus may never arrive here, so everything held
    // is let go now.
    if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) translator_.releaseAll(input);
    // Refreshed in mid-queue as well, so pointer events after the resize are scaled by the new
    // size.
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        translator_.setViewport(glm::vec2(window_.windowSize()), glm::vec2(window_.drawableSize()));
}

void SdlEventPump::act(KeyBindings::Action action) {
    if (action == KeyBindings::Action::Fullscreen) window_.toggleFullscreen();
    // Without a function set through onScreenshot the action does nothing. The function runs
    // inside the poll loop, before the remaining events are read.
    if (action == KeyBindings::Action::Screenshot && screenshot_) screenshot_();
}

}  // namespace window
