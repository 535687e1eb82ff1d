/*
 * Synthesises a tone one sample at a time: time becomes a phase in cycles, the oscillator turns
 * that into a wave value, and the fades and amplitude scale it. Nothing is kept between calls, so
 * samples may be taken in any order.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

float oscillator(Waveform waveform, float phase) {
    const float frac = phase - std::floor(phase);
    switch (waveform) {
        case Waveform::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * frac);
        case Waveform::Square:
            return frac < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle:
            return 1.0f - 4.0f * std::abs(frac - 0.5f);
        case Waveform::Sawtooth:
            return 2.0f * frac - 1.0f;
        // Works from the whole phase, not its fraction, so the noise does not repeat every cycle;
        // each value holds for an eighth of a cycle.
        case Waveform::Noise: {
            // Hash of the cycle index, so the same clip always sounds the same.
            auto n = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(phase * 8.0f)));
            n = (n ^ 61u) ^ (n >> 16);
            n *= 9u;
            n ^= n >> 4;
            n *= 0x27d4eb2du;
            n ^= n >> 15;
            // The low 16 bits, 0 to 65535, map onto -1 to 1.
            return static_cast<float>(n & 0xffffu) / 32767.5f - 1.0f;
        }
    }
    return 0.0f;
}

}  // namespace

float AudioClip::sample(float seconds) const {
    if (seconds < 0.0f || seconds >= length) return 0.0f;
    float envelope = 1.0f;
    // With an attack of 0.01, a sample at 0.005 s is scaled by 0.5. Where the two fades overlap in
    // a short clip, the lower one wins.
    if (attack > 0.0f) envelope = std::min(envelope, seconds / attack);
    if (release > 0.0f) envelope = std::min(envelope, (length - seconds) / release);
    return amplitude * std::clamp(envelope, 0.0f, 1.0f) * oscillator(waveform, seconds * frequency);
}

}  // namespace engine
