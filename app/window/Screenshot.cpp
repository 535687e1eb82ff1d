/*
 * Reads the back buffer into a top-down, opaque RGBA image, and picks an unused file name to save
 * it under. capture() needs the GL context current and the frame drawn but not yet swapped.
 */
#include "app/window/Screenshot.h"

#include <SDL_opengl.h>

#include <cstring>
#include <ctime>

namespace window {

// A width or height of zero or less gives an image with no pixels, which PngFile::write refuses.
Image Screenshot::capture(int width, int height) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    // Rows are read without padding, to match `row`. Under an alignment of 8, a 3-pixel row of 12
    // bytes would take 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL's rows run bottom to top; files run top to bottom.
    image.rgba.resize(bottomUp.size());
    // With a height of 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    // The window is opaque whatever alpha the drawing left.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

std::filesystem::path Screenshot::freshName(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string("shot-") + stamp;
    std::filesystem::path path = folder / (base + ".png");
    // Counting starts at 2 because the plain name is the first shot of that second.
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = folder / (base + "-" + std::to_string(n) + ".png");
    return path;
}

}  // namespace window
