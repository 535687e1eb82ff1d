/*
 * Works out a square of tiling noise on the CPU and uploads it as a single-channel OpenGL texture.
 * For a texel, generate sums octaves of valueNoise, which blends four hashed lattice corners, and
 * scales the result to a byte. The hash depends on nothing but cell, period and seed, so equal
 * arguments give equal texels. generate makes no GL calls, while make and the destructor of a made
 * texture need the context current.
 */
#include "engine/render/NoiseTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Hashes the wrapped cell in unsigned arithmetic, where overflow is well defined, and maps the low
// 16 bits to 0..1. The period must not be zero.
float lattice(int x, int y, int period, std::uint32_t seed) {
    // Wraps at the period, so the texture tiles without a seam.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// The slope is zero at t = 0 and t = 1, so neighbouring cells meet without a crease.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

float valueNoise(float x, float y, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
    const float top = std::lerp(lattice(x0, y0, period, seed), lattice(x0 + 1, y0, period, seed), fx);
    const float bottom =
        std::lerp(lattice(x0, y0 + 1, period, seed), lattice(x0 + 1, y0 + 1, period, seed), fx);
    return std::lerp(top, bottom, fy);
}

}  // namespace

NoiseTexture::~NoiseTexture() {
    if (id_) glDeleteTextures(1, &id_);
}

std::vector<std::uint8_t> NoiseTexture::generate(int size, int cells, int octaves, std::uint32_t seed) {
    size = std::max(size, 1);
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    float total = 0.0f;
    // Octaves weigh 1, 1/2, 1/4 and so on; three total 1.75, and dividing by that brings the sum
    // back to 0..1.
    for (int o = 0; o < octaves; ++o) total += std::ldexp(1.0f, -o);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum = 0.0f;
            for (int o = 0; o < octaves; ++o) {
                // With 4 cells, octave 2 has period 16. At size 256, texel 255 then samples 15.94,
                // between columns 15 and 16, and column 16 wraps to 0.
                const int period = cells << o;
                const float scale = static_cast<float>(period) / static_cast<float>(size);
                sum += std::ldexp(1.0f, -o) * valueNoise(static_cast<float>(x) * scale,
                                                         static_cast<float>(y) * scale, period,
                                                         seed + static_cast<std::uint32_t>(o));
            }
            texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                   static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(sum / total, 0.0f, 1.0f) * 255.0f));
        }
    return texels;
}

void NoiseTexture::make(int size, int cells, int octaves, std::uint32_t seed) {
    const std::vector<std::uint8_t> texels = generate(size, cells, octaves, seed);
    if (!id_) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are packed bytes; the default alignment of 4 would misread widths that are not
    // multiples of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
