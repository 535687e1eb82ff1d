#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// Plays nothing and remembers what each voice plays, at what volume, and the recent calls in order,
// so tests and the headless runner can see what would be heard. What it remembers is bounded: a
// long session forgets the oldest calls and voices that went silent long ago.
class NullAudioBackend final : public AudioBackend {
public:
    static constexpr std::size_t kKeptCalls = 256;
    static constexpr std::size_t kKeptVoices = 128;

    struct VoiceRecord {
        std::string clip;
        std::string label;
        float volume = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool sounding = false;
        bool paused = false;
        int starts = 0;
    };

    void play(VoiceId voice, const VoiceStart& start) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setPitch(VoiceId voice, float pitch) override;

    // nullptr for a voice never played.
    const VoiceRecord* voice(VoiceId voice) const;
    // Voices started and not stopped or paused, audible or not.
    std::size_t soundingCount() const;
    // "play <label> <clip> volume=0.50", "stop <label>", ... oldest first: at least the last kKeptCalls.
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    VoiceRecord* find(VoiceId voice);
    void forgetSilentVoices();
    void note(const std::string& what, VoiceId voice, const std::string& detail = {});

    std::map<VoiceId, VoiceRecord> voices_;
    std::vector<std::string> calls_;
};

}  // namespace engine
