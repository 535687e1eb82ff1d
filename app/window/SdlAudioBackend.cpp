/*
 * Plays the engine's voices through an SDL device. Voice calls change mix_ under the device lock,
 * while SDL's audio thread enters through callback() and has fill() mix and convert the next
 * buffer. Clip samples are made outside the lock and shared with the mix, so loading a file does
 * not hold up the sound. Without a device the same calls still update mix_, but nothing reads it.
 */
#include "app/window/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace window {

namespace {
constexpr int kRate = 48000;
// 1024 frames at 48000 a second is about 21 ms of sound for each callback.
constexpr Uint16 kBufferFrames = 1024;
}  // namespace

SdlAudioBackend::SdlAudioBackend(std::filesystem::path contentRoot)
    : contentRoot_(std::move(contentRoot)), mix_(kRate) {}

// The device is closed first, which ends the callbacks before the members they use are destroyed.
SdlAudioBackend::~SdlAudioBackend() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioBackend::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Allowing no changes makes SDL convert to the hardware's format itself, so the callback can
    // rely on the rate, format and channels asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = SDL_GetError();
        return false;
    }
    // SDL opens devices paused; no callback runs until this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

template <typename F>
void SdlAudioBackend::locked(F&& change) {
    if (device_) SDL_LockAudioDevice(device_);
    change();
    if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::callback(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A stereo frame is two 16-bit samples, 4 bytes, so 4096 bytes are 1024 frames.
    backend->fill(reinterpret_cast<Sint16*>(stream), bytes / static_cast<int>(2 * sizeof(Sint16)));
}

void SdlAudioBackend::fill(Sint16* out, int frames) {
    scratch_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    mix_.mix(scratch_.data(), frames);
    // Loud voices can add up past full scale. Without the clamp a sum of 1.5 would become 49151,
    // beyond what Sint16 holds.
    for (std::size_t i = 0; i < scratch_.size(); ++i)
        out[i] = static_cast<Sint16>(std::lround(std::clamp(scratch_[i], -1.0f, 1.0f) * 32767.0f));
}

// The cache is keyed by the clip's address, so a clip must stay where it is while in use, and
// later changes to it are not picked up. A clip with no file gets its tone without a warning.
std::shared_ptr<const ClipSamples> SdlAudioBackend::samplesOf(const engine::AudioClip& clip) {
    auto it = clips_.find(&clip);
    if (it != clips_.end()) return it->second;
    auto made = std::make_shared<ClipSamples>();
    std::string error;
    if (clip.file.empty() || !ClipSamples::load(contentRoot_ / clip.file, kRate, *made, error)) {
        if (!clip.file.empty() && log_) log_->warn("sound: clip {} plays its tone: {}", clip.name, error);
        *made = ClipSamples::synthesise(clip, kRate);
    }
    return clips_[&clip] = std::move(made);
}

void SdlAudioBackend::play(engine::VoiceId voice, const engine::VoiceStart& start) {
    // Done before taking the lock, since loading or synthesising can outlast a buffer and leave
    // the audio thread waiting.
    std::shared_ptr<const ClipSamples> samples = start.clip ? samplesOf(*start.clip) : nullptr;
    locked([&] { mix_.play(voice, std::move(samples), start); });
}

void SdlAudioBackend::stop(engine::VoiceId voice) {
    locked([&] { mix_.stop(voice); });
}

void SdlAudioBackend::pause(engine::VoiceId voice) {
    locked([&] { mix_.pause(voice, true); });
}

void SdlAudioBackend::resume(engine::VoiceId voice) {
    locked([&] { mix_.pause(voice, false); });
}

void SdlAudioBackend::setVolume(engine::VoiceId voice, float volume) {
    locked([&] { mix_.setVolume(voice, volume); });
}

void SdlAudioBackend::setPitch(engine::VoiceId voice, float pitch) {
    locked([&] { mix_.setPitch(voice, pitch); });
}

}  // namespace window
