/*
 * Makes a texture's pixels from its description. generatePixels() walks the rows from the top and
 * asks texel() for each colour, which picks base or stripe by whole-number arithmetic or hands
 * over to the grid and lanes helpers. A texture with a file gets the base colour throughout.
 */
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Clamps first, since a lightened slab can pass 1: white at 1.06 still gives 255. Rounds to
// nearest, so 0.5 gives 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// How far a slab's shade strays from the base colour: enough to tell slabs apart at speed,
// little enough to read as one surface.
constexpr float kSlabShade = 0.06f;

// A fixed, well-mixed number per slab, so the same description always gives the same picture.
float slabShade(int column, int row) {
    // Unsigned arithmetic, so overflow wraps instead of being undefined. The factor returned lies
    // between 0.94 and 1.06.
    std::uint32_t h =
        static_cast<std::uint32_t>(column) * 73856093u ^ static_cast<std::uint32_t>(row) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    const float unit = static_cast<float>(h & 0xFFFFu) / 65535.0f;  // 0 .. 1
    return 1.0f + (unit * 2.0f - 1.0f) * kSlabShade;
}

Color shaded(const Color& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Color gridTexel(const Texture& t, int x, int y, int w, int n) {
    // At least 2, so a cell has room for a seam and a slab texel. Width sets both directions,
    // which keeps slabs square: 64 wide with 4 slabs gives cells of 16.
    const int cell = std::max(w / n, 2);
    if (x % cell == 0 || y % cell == 0) return t.stripe;
    return shaded(t.base, slabShade(x / cell, y / cell));
}

Color lanesTexel(const Texture& t, int x, int y, int w, int h, int n) {
    // At 64 wide the line is 1 and the inset 3, so the edges fall on columns 3 and 60 and the
    // centre line on column 32.
    const int line = std::max(w / 40, 1);
    const int inset = w / 20;
    const bool edge = (x >= inset && x < inset + line) || (x >= w - inset - line && x < w - inset);
    const int centre = w / 2 - line / 2;
    const bool dash = (y * n * 2 / h) % 2 == 0;
    const bool middle = x >= centre && x < centre + line && dash;
    return edge || middle ? t.stripe : t.base;
}

}  // namespace

Color Texture::texel(int x, int y) const {
    const int w = std::max(width, 1), h = std::max(height, 1);
    const int n = std::max(stripes, 1);
    bool onStripe = false;
    switch (pattern) {
        case TexturePattern::Solid:
            break;
        case TexturePattern::Stripes:
            // Twice n bands, the odd ones striped: with height 64 and 4 stripes, rows 8 to 15 are
            // the first stripe.
            onStripe = (y * n * 2 / h) % 2 == 1;
            break;
        case TexturePattern::Band:
            // The middle fifth: rows 25 to 37 of 64.
            onStripe = y >= h * 2 / 5 && y < h * 3 / 5;
            break;
        case TexturePattern::Checker:
            onStripe = ((x * n / w) + (y * n / h)) % 2 == 1;
            break;
        case TexturePattern::Diagonal:
            onStripe = (((x + y) * n * 2) / (w + h)) % 2 == 1;
            break;
        case TexturePattern::Grid:
            return gridTexel(*this, x, y, w, n);
        case TexturePattern::Lanes:
            return lanesTexel(*this, x, y, w, h, n);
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
