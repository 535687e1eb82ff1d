#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Window;

namespace testing_support {

// An SDL window that is never shown, with a current OpenGL 3.3 core context: where tests and the
// benchmark draw, reading the frame back before it would be presented.
class HiddenWindow {
public:
    HiddenWindow() = default;
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    // False with the reason when no window or no 3.3 core context can be had.
    bool open(int width, int height, std::string& why);
    void resize(int width, int height);
    glm::ivec2 size() const;

    // The back buffer as RGBA, top row first.
    std::vector<std::uint8_t> readPixels() const;
    bool savePng(const std::filesystem::path& file, std::string& why) const;
    // Waits for the GPU (or the software rasteriser) to finish what it was given.
    void finish() const;
    // Presents the back buffer as a shown window would (no wait for the display's refresh).
    void swap() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdl_ = false;
};

}  // namespace testing_support
