/*
 * Makes a clip's mono float samples at the caller's rate, either by evaluating its waveform once
 * per sample or by having SDL decode a WAV file and convert it. Both ways fill the same rate and
 * samples, so playback need not know which was used. A failed load leaves the output as it was and
 * puts the path and SDL's message in the error.
 */
#include "app/window/ClipSamples.h"

#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace window {

namespace {
// Longer clips are cut here: a synthesised tone of an hour would be a gigabyte.
constexpr float kMaxSeconds = 600.0f;
}  // namespace

ClipSamples ClipSamples::synthesise(const engine::AudioClip& clip, int rate) {
    ClipSamples out;
    out.rate = rate;
    // NaN passes through clamp, and casting it to a count would be undefined, so a length that is
    // not finite gives an empty clip.
    const float seconds = std::isfinite(clip.length) ? std::clamp(clip.length, 0.0f, kMaxSeconds) : 0.0f;
    const auto count = static_cast<std::size_t>(std::ceil(seconds * static_cast<float>(rate)));
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        out.samples[i] = clip.sample(static_cast<float>(static_cast<double>(i) / rate));
    return out;
}

bool ClipSamples::load(const std::filesystem::path& file, int rate, ClipSamples& out, std::string& error) {
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &length)) {
        error = file.string() + ": " + SDL_GetError();
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1, rate) < 0) {
        error = file.string() + ": " + SDL_GetError();
        SDL_FreeWAV(data);
        return false;
    }
    // SDL converts in place and may need len_mult times the input on the way, so the buffer is
    // sized for that and not for the result.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                              static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = file.string() + ": " + SDL_GetError();
        return false;
    }
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    out.rate = rate;
    out.samples.resize(static_cast<std::size_t>(bytes) / sizeof(float));
    std::memcpy(out.samples.data(), buffer.data(), out.samples.size() * sizeof(float));
    return true;
}

}  // namespace window
