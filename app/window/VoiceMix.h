#pragma once

#include "app/window/ClipSamples.h"
#include "engine/audio/AudioBackend.h"

#include <map>
#include <memory>

namespace window {

// The voices that sound and how they add up, apart from any device: each voice reads its clip
// at its pitch (linear interpolation) and its volume, looping or not; a change of volume glides
// across one buffer so it does not click. Stereo out, both sides alike.
class VoiceMix {
public:
    explicit VoiceMix(int rate) : rate_(rate) {}

    int rate() const { return rate_; }
    void play(engine::VoiceId id, std::shared_ptr<const ClipSamples> clip, const engine::VoiceStart& start);
    void stop(engine::VoiceId id) { voices_.erase(id); }
    void pause(engine::VoiceId id, bool paused);
    void setVolume(engine::VoiceId id, float volume);
    void setPitch(engine::VoiceId id, float pitch);

    // Adds `frames` stereo frames of every voice into `out` (interleaved, already zeroed or not).
    // A voice that is not looping ends when its clip does.
    void mix(float* out, int frames);
    std::size_t voices() const { return voices_.size(); }

private:
    struct Voice {
        std::shared_ptr<const ClipSamples> clip;
        double position = 0.0;  // in clip samples
        float volume = 1.0f;    // where the gain is heading
        float gain = 1.0f;      // where it is
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
    };
    // False when the voice has ended.
    bool mixVoice(Voice& v, float* out, int frames) const;

    int rate_;
    std::map<engine::VoiceId, Voice> voices_;
};

}  // namespace window
