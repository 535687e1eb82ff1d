#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;

// Turns the audio sources of the running scenes into backend voices. Sources and listeners sign
// in while active; at the end of each frame the mixer pushes what changed:
//   effective volume = source volume (0 when muted) x listener present x master volume x not paused.
class AudioMixer final : public EngineSystem {
public:
    explicit AudioMixer(std::shared_ptr<AudioBackend> backend);
    ~AudioMixer() override;

    // Makes a mixer, provides it as a service and adds it to the frame.
    static AudioMixer& install(Engine& engine, std::shared_ptr<AudioBackend> backend);

    AudioBackend& backend() const { return *backend_; }

    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);
    // Holds every source where it is (time stops) and pauses its voice.
    bool paused() const { return paused_; }
    void setPaused(bool on) { paused_ = on; }
    // An enabled listener is active somewhere.
    bool listening() const;

    float effectiveVolume(const AudioSource& source) const;
    // The voice of a signed-in source, 0 for one that is not.
    VoiceId voiceOf(const AudioSource& source) const;

    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);

    // Pushes the sources' state to the backend; runs at the end of every frame.
    void update();
    void endFrame() override { update(); }

private:
    struct Voice {
        VoiceId id = 0;
        AudioSource* key = nullptr;  // identity only; `source` says whether it is alive
        Ref<AudioSource> source;
        bool sounding = false;
        bool paused = false;
        std::uint32_t startCount = 0;
        float volume = -1.0f;
        float pitch = -1.0f;
    };

    Voice* find(const AudioSource& source);
    const Voice* find(const AudioSource& source) const;
    void push(Voice& voice);
    void silence(Voice& voice);

    std::shared_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<Ref<AudioListener>> listeners_;
    VoiceId nextVoice_ = 1;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
