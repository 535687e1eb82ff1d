#pragma once

#include "app/window/ClipSamples.h"
#include "app/window/VoiceMix.h"
#include "engine/audio/AudioBackend.h"

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Log;
}

namespace window {

// The mixer's voices through an SDL audio device: 48 kHz, 16-bit stereo, mixed in SDL's audio
// thread. Clips are made once each (loaded or synthesised) on the main thread when first played.
class SdlAudioBackend final : public engine::AudioBackend {
public:
    explicit SdlAudioBackend(std::filesystem::path contentRoot);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // False with a message when no audio device opens; the backend then plays nothing.
    bool open(std::string& error);
    // Where a clip that falls back to its tone says why; nowhere until set.
    void setLog(engine::Log& log) { log_ = &log; }
    // Makes a clip's samples now rather than when it first plays (long music would stall a frame).
    void prepare(const engine::AudioClip& clip) { samplesOf(clip); }

    void play(engine::VoiceId voice, const engine::VoiceStart& start) override;
    void stop(engine::VoiceId voice) override;
    void pause(engine::VoiceId voice) override;
    void resume(engine::VoiceId voice) override;
    void setVolume(engine::VoiceId voice, float volume) override;
    void setPitch(engine::VoiceId voice, float pitch) override;

private:
    static void callback(void* self, Uint8* stream, int bytes);
    void fill(Sint16* out, int frames);
    std::shared_ptr<const ClipSamples> samplesOf(const engine::AudioClip& clip);
    // Runs a change of the voices while the audio thread is held off.
    template <typename F>
    void locked(F&& change);

    std::filesystem::path contentRoot_;
    engine::Log* log_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    VoiceMix mix_;
    std::vector<float> scratch_;
    std::map<const engine::AudioClip*, std::shared_ptr<const ClipSamples>> clips_;
};

}  // namespace window
