#include "engine/render/ContainerTexture.h"

#include "engine/render/NoiseTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kHalf = ContainerTexture::kWidth / 2;
constexpr int kPost = 3;  // corner posts' width in texels
constexpr int kRail = 2;  // top and bottom rails' height in texels
constexpr int kNoise = 64;

// One rib across: the crest, the groove and the slope back up, lit a little from one side so the
// profile reads without a normal map.
constexpr std::array<float, ContainerTexture::kRibPeriod> kRib = {1.0f, 0.72f, 0.86f};

// Rust is a reddish brown; times the paint it browns orange, dulls blue and stains white.
constexpr std::array<float, 3> kRustTint = {0.72f, 0.50f, 0.36f};
// Grime from the roof greys the paint a little toward brown.
constexpr std::array<float, 3> kGrimeTint = {0.80f, 0.78f, 0.74f};

bool within(int v, int from, int to) {
    return v >= from && v < to;
}

bool post(int x) {
    return x < kPost || x >= kHalf - kPost;
}

// Two tiles of noise of different grain, read wrapped, as 0..1.
float noiseAt(const std::vector<std::uint8_t>& tile, int x, int y) {
    const auto wrap = [](int v) { return static_cast<std::size_t>(((v % kNoise) + kNoise) % kNoise); };
    return tile[wrap(y) * kNoise + wrap(x)] / 255.0f;
}

const std::vector<std::uint8_t>& patches() {
    static const std::vector<std::uint8_t> tile = NoiseTexture::generate(kNoise, 8, 3, 41u);
    return tile;
}

const std::vector<std::uint8_t>& streaks() {
    static const std::vector<std::uint8_t> tile = NoiseTexture::generate(kNoise, 16, 2, 23u);
    return tile;
}

}  // namespace

float ContainerTexture::wallShade(int x, int y) {
    const bool rail = y < kRail || y >= kHeight - kRail;
    if (post(x)) return rail ? 0.58f : 0.72f;  // the corner castings are darker still
    if (y < kRail) return 0.84f;
    if (y >= kHeight - kRail) return 0.76f;
    if (y == kHeight - kRail - 1) return 0.64f;  // the shadow the ribs cast onto the bottom rail
    return kRib[static_cast<std::size_t>((x - kPost) % kRibPeriod)];
}

float ContainerTexture::doorShade(int x, int y) {
    if (post(x)) return (y % 6 == 3) ? 0.54f : 0.72f;  // hinges down each post
    if (y < kRail) return 0.8f;
    if (y >= kHeight - kRail) return 0.74f;
    if (within(x, kHalf / 2 - 1, kHalf / 2 + 1)) return 0.35f;  // where the leaves meet
    for (const int bar : {15, 33, 61, 79}) {
        if (within(x, bar, bar + 2)) return 0.95f;
        if (x == bar + 2) return 0.55f;  // the bar's shadow
        const int towardSeam = bar < kHalf / 2 ? 1 : -1;
        const int reach = (x - bar) * towardSeam;
        if (y == kHeight / 2 && within(reach, 3, 9)) return 0.52f;  // the handle
    }
    // The leaves' own shallow ribs.
    return x % 6 == 5 ? 0.88f : 0.97f;
}

float ContainerTexture::shade(int x, int y) {
    return x < kHalf ? wallShade(x, y) : doorShade(x - kHalf, y);
}

float ContainerTexture::rust(int x, int y) {
    const int local = x % kHalf;
    const float patch = noiseAt(patches(), x, y * 2);
    // Where rust takes: along the foot and the sill most, under the top rail, on the posts.
    const float foot = static_cast<float>(y) / (kHeight - 1);
    float exposure = 0.35f * foot * foot * foot;
    if (y >= kHeight - kRail - 1) exposure += 0.35f;
    if (within(y, kRail, kRail + 2)) exposure += 0.2f;
    if (post(local)) exposure += 0.25f;
    return std::clamp((patch + exposure - 0.78f) * 3.0f, 0.0f, 1.0f);
}

std::vector<std::uint8_t> ContainerTexture::generate() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    std::size_t i = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x, i += 4) {
            // Streaks: noise stretched down the wall, strongest under the roof, fading toward the foot.
            const float down = static_cast<float>(y) / kHeight;
            const float streak = noiseAt(streaks(), x, y / 6);
            const float grime = std::clamp((streak - 0.45f) * 2.0f, 0.0f, 1.0f) * (1.0f - 0.6f * down);
            const float r = rust(x, y);
            const float value = shade(x, y) * (1.0f - 0.08f * down * down);
            for (std::size_t c = 0; c < 3; ++c) {
                const float grimed = value * (1.0f + (kGrimeTint[c] - 1.0f) * grime * 0.6f);
                const float rusted = grimed * (1.0f + (kRustTint[c] - 1.0f) * r);
                pixels[i + c] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(rusted, 0.0f, 1.0f) * 255.0f));
            }
            pixels[i + 3] = 255;
        }
    return pixels;
}

}  // namespace engine
