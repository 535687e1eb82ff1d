#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace engine {

class AudioMixer;

// Plays one clip. Playback time runs on game time multiplied by the pitch, so a paused game
// (time scale near 0) holds its sounds where they are. Behaviour:
// - play() on a playing source restarts it from the start; on a paused source it resumes.
// - pause() keeps the position; unPause() resumes only a paused source.
// - stop() rewinds; a non-looping source stops by itself once time reaches the clip length.
// - Deactivating or disabling the source stops it; playOnAwake plays it on each activation.
// - While paused, isPlaying() is false.
class AudioSource : public Component {
public:
    static void describe(TypeBuilder<AudioSource>& t);

    const AudioClipRef& clip() const { return clip_; }
    void setClip(AudioClipRef clip);  // stops a playing clip
    float volume() const;             // in [0, 1]
    void setVolume(float volume);
    float pitch() const;  // in [0, 3]
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    bool mute() const { return mute_; }
    void setMute(bool on) { mute_ = on; }

    void play();
    void pause();
    void unPause();
    void stop();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip.
    float time() const { return time_; }
    void setTime(float seconds);
    // Grows on every start from the beginning, so the mixer can tell a restart from playing on.
    std::uint32_t startCount() const { return startCount_; }

    void onActivate() override;
    void onFrame() override;
    void onDeactivate() override;

private:
    enum class State { Stopped, Playing, Paused };

    AudioMixer* mixer() const;
    void advance(float seconds);

    AudioClipRef clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    State state_ = State::Stopped;
    float time_ = 0.0f;
    std::uint32_t startCount_ = 0;
};

}  // namespace engine
