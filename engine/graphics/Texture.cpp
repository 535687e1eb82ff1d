#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Color Texture::texel(int x, int y) const {
    const int w = std::max(width, 1), h = std::max(height, 1);
    const int n = std::max(stripes, 1);
    bool onStripe = false;
    switch (pattern) {
        case TexturePattern::Solid: break;
        case TexturePattern::Stripes: onStripe = (y * n * 2 / h) % 2 == 1; break;
        case TexturePattern::Band: onStripe = y >= h * 2 / 5 && y < h * 3 / 5; break;
        case TexturePattern::Checker: onStripe = ((x * n / w) + (y * n / h)) % 2 == 1; break;
        case TexturePattern::Diagonal: onStripe = (((x + y) * n * 2) / (w + h)) % 2 == 1; break;
    }
    return onStripe ? stripe : base;
}

std::vector<std::uint8_t> Texture::generatePixels() const {
    const int w = std::max(width, 1), h = std::max(height, 1);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    std::size_t i = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color c = procedural() ? texel(x, y) : base;
            pixels[i++] = toByte(c.r);
            pixels[i++] = toByte(c.g);
            pixels[i++] = toByte(c.b);
            pixels[i++] = toByte(c.a);
        }
    }
    return pixels;
}

}  // namespace engine
