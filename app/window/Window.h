#pragma once

#include <glm/glm.hpp>

#include <string>

struct SDL_Window;

namespace window {

struct WindowOptions;

// The SDL window and its OpenGL 3.3 core context, with vsync where the driver gives it. Sizes are
// in window units (what pointer events report) and drawable pixels (what GL draws into); on a
// high-density screen these differ.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with a message when no window or no GL 3.3 core context can be had.
    bool open(const WindowOptions& options, std::string& error);

    glm::ivec2 windowSize() const;
    glm::ivec2 drawableSize() const;
    bool vsync() const { return vsync_; }
    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen();
    void swap();

    bool closeRequested() const { return closeRequested_; }
    void requestClose() { closeRequested_ = true; }
    unsigned id() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
};

}  // namespace window
