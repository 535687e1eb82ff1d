/*
 * Opens an invisible SDL window with an OpenGL context and turns its back buffer into top-down
 * RGBA bytes or a PNG. A successful open() has to come before the other calls, which use the
 * window and current context without checking them. Pixels are read from the back buffer, so a
 * frame is captured after drawing and before swap().
 */
#include "tests/support/HiddenWindow.h"

#include <GL/glew.h>
#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>

namespace testing_support {

// Tears down in reverse order of creation. Each step has its own test, so an open() that failed
// halfway is undone only as far as it got.
HiddenWindow::~HiddenWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool HiddenWindow::open(int width, int height, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display: SDL video: ") + SDL_GetError();
        return false;
    }
    sdl_ = true;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("portside", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        why = std::string("no window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);
    return true;
}

void HiddenWindow::resize(int width, int height) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w == width && h == height) return;
    SDL_SetWindowSize(window_, width, height);
    // The driver takes the new size when a frame is presented; until then the back buffer keeps
    // the old one.
    SDL_GL_SwapWindow(window_);
    glFinish();
}

glm::ivec2 HiddenWindow::size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// Leaves framebuffer 0 bound for reading and the pack alignment at 1, so a caller reading from
// another framebuffer must bind it again.
std::vector<std::uint8_t> HiddenWindow::readPixels() const {
    const glm::ivec2 s = size();
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(s.x) * static_cast<std::size_t>(s.y) * 4u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(s.x) * 4u;
    // OpenGL returns the bottom row first. With a height of 360, output row 0 is copied from row
    // 359 and row 359 from row 0.
    for (int y = 0; y < s.y; ++y)
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(s.y - 1 - y)), row,
            topDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return topDown;
}

bool HiddenWindow::savePng(const std::filesystem::path& file, std::string& why) const {
    const glm::ivec2 s = size();
    const std::vector<std::uint8_t> pixels = readPixels();
    if (stbi_write_png(file.c_str(), s.x, s.y, 4, pixels.data(), s.x * 4) == 0) {
        why = "could not write " + file.string();
        return false;
    }
    return true;
}

void HiddenWindow::finish() const {
    glFinish();
}

void HiddenWindow::swap() const {
    SDL_GL_SwapWindow(window_);
}

}  // namespace testing_support
