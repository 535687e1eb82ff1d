/*
 * Produces repeatable random numbers: a seed is spread over four state words, and each draw
 * advances them. Both range functions derive from next(), so every draw shifts the sequence for
 * later callers.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::setSeed(std::uint64_t seed) {
    std::uint64_t s = seed;
    // Each 64-bit output fills two words, low half first. Successive outputs differ, so the state
    // cannot become all zero, where the generator would stick.
    for (int i = 0; i < 4; i += 2) {
        std::uint64_t v = splitmix64(s);
        state_[i] = static_cast<std::uint32_t>(v);
        state_[i + 1] = static_cast<std::uint32_t>(v >> 32);
    }
}

std::uint32_t Random::next() {
    const std::uint32_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, as the difference can overflow int. For range(2, 5) the span is 3, and a draw
    // of 0x80000000 picks 1, giving 3.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift; the bias is below 2^-32 for any span a game uses.
    const std::uint64_t pick = (static_cast<std::uint64_t>(next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

float Random::value() {
    return static_cast<float>(next()) / 4294967295.0f;
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace engine
