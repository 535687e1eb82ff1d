#include "app/window/SdlEventPump.h"

#include "app/window/Window.h"

namespace window {

SdlEventPump::SdlEventPump(Window& window, const KeyBindings& bindings) : window_(window), translator_(bindings) {
    translator_.setPadSlots([this](SDL_JoystickID id) { return gamepads_.slotOf(id); });
}

void SdlEventPump::poll(engine::InputMapper& input) {
    translator_.setViewport(glm::vec2(window_.windowSize()), glm::vec2(window_.drawableSize()));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        gamepads_.handle(e);
        if (e.type == SDL_QUIT) window_.requestClose();
        if (e.type == SDL_WINDOWEVENT) windowEvent(e.window, input);
        act(translator_.translate(e, input));
    }
}

void SdlEventPump::windowEvent(const SDL_WindowEvent& e, engine::InputMapper& input) {
    if (e.windowID != window_.id()) return;
    if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) translator_.releaseAll(input);
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        translator_.setViewport(glm::vec2(window_.windowSize()), glm::vec2(window_.drawableSize()));
}

void SdlEventPump::act(KeyBindings::Action action) {
    if (action == KeyBindings::Action::Fullscreen) window_.toggleFullscreen();
    if (action == KeyBindings::Action::Screenshot && screenshot_) screenshot_();
}

}  // namespace window
