#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct AudioClip;

using VoiceId = std::uint64_t;

// What a voice starts with; `time` is where in the clip to begin, in seconds.
struct VoiceStart {
    const AudioClip* clip = nullptr;
    std::string label;  // the source's object path, for logs and tests
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float time = 0.0f;
};

// The sound output the mixer drives: one voice per playing audio source. The window build plays
// through SDL; headless runs record.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts the voice, or restarts it from `start.time` when it already sounds.
    virtual void play(VoiceId voice, const VoiceStart& start) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setPitch(VoiceId voice, float pitch) = 0;
};

}  // namespace engine
