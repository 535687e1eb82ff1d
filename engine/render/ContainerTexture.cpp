#include "engine/render/ContainerTexture.h"

#include "engine/render/NoiseTexture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr int kHalf = ContainerTexture::kWidth / 2;
constexpr int kPost = 6;  // corner posts' width in texels

// One rib across: a flat crest, the slope down, the groove and the slope up, lit a little from one
// side so the profile reads without a normal map.
constexpr std::array<float, ContainerTexture::kRibPeriod> kRib = {1.0f,  1.0f,  1.0f,  0.84f,
                                                                  0.70f, 0.70f, 0.72f, 0.93f};

bool within(int v, int from, int to) {
    return v >= from && v < to;
}

}  // namespace

float ContainerTexture::wallShade(int x, int y) {
    if (x < kPost || x >= kHalf - kPost) return 0.74f;
    if (y < 3) return 0.82f;
    if (y >= kHeight - 3) return y == kHeight - 3 ? 0.6f : 0.78f;
    return kRib[static_cast<std::size_t>(x % kRibPeriod)];
}

float ContainerTexture::doorShade(int x, int y) {
    if (x < kPost || x >= kHalf - kPost) {
        const bool hinge = within(y % 18, 8, 11);
        return hinge ? 0.58f : 0.74f;
    }
    if (y < 4) return 0.8f;
    if (y >= kHeight - 4) return 0.76f;
    if (within(x, kHalf / 2 - 2, kHalf / 2 + 2)) return 0.35f;  // where the leaves meet
    for (const int bar : {40, 88, 168, 216}) {
        if (within(x, bar - 1, bar + 4)) return x == bar - 1 || x == bar + 3 ? 0.55f : 0.95f;
        const int towardSeam = bar < kHalf / 2 ? 1 : -1;
        const int reach = (x - bar) * towardSeam;
        if (within(y, 30, 32) && within(reach, 3, 16)) return 0.52f;  // the handle
    }
    // The leaves' own shallow ribs.
    const int r = x % 16;
    return r >= 13 ? 0.88f : 0.97f;
}

float ContainerTexture::shade(int x, int y) {
    return x < kHalf ? wallShade(x, y) : doorShade(x - kHalf, y);
}

std::vector<std::uint8_t> ContainerTexture::generate() {
    // Streaks: noise stretched down the wall (texels there are four times taller than wide), and a little
    // more dirt toward the foot.
    constexpr int kNoise = 256;
    const std::vector<std::uint8_t> streaks = NoiseTexture::generate(kNoise, 24, 3, 23u);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    std::size_t i = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x, i += 4) {
            const float n = streaks[static_cast<std::size_t>(y / 2) * static_cast<std::size_t>(kNoise) +
                                    static_cast<std::size_t>(x % kNoise)] /
                            255.0f;
            const float foot = static_cast<float>(y) / kHeight;
            const float value = shade(x, y) * (1.0f + (n - 0.5f) * 0.16f) * (1.0f - 0.1f * foot * foot);
            const auto grey = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
            pixels[i] = pixels[i + 1] = pixels[i + 2] = grey;
            pixels[i + 3] = 255;
        }
    return pixels;
}

}  // namespace engine
