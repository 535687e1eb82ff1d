/*
 * Wraps one SDL window and its GL context. open() has to succeed before the other calls that use
 * the window; when it fails part way, what was already made stays in the members and the
 * destructor releases it.
 */
#include "app/window/Window.h"

#include "app/window/WindowOptions.h"

#include <SDL.h>

namespace window {

// Releases in the reverse order of open(): the context, its window, then the video subsystem.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Portside", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    fullscreen_ = options.fullscreen;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    // Adaptive vsync where offered, else plain; without either the frame loop paces itself.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return true;
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

// With a 1280x720 window on a screen of scale 2 this gives 2560x1440, where windowSize() still
// gives 1280x720.
glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void Window::toggleFullscreen() {
    const Uint32 next = fullscreen_ ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The flag flips only when SDL reports success, so a refused switch leaves it matching the
    // window and the next call tries the same change again.
    if (SDL_SetWindowFullscreen(window_, next) == 0) fullscreen_ = !fullscreen_;
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

unsigned Window::id() const {
    return SDL_GetWindowID(window_);
}

}  // namespace window
