/*
 * Runs playback as a small state machine, with a clock that moves by frame time multiplied by
 * pitch while playing. It makes no backend calls itself: the mixer it signs in with on activation
 * reads its state, time and start count. Volume and pitch are stored as given and brought into
 * range when read.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMaxPitch = 3.0f;
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.name("AudioSource")
        .field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("loop", &AudioSource::loop_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .field("mute", &AudioSource::mute_)
        .op("play", &AudioSource::play)
        .op("pause", &AudioSource::pause)
        .op("unPause", &AudioSource::unPause)
        .op("stop", &AudioSource::stop);
}

void AudioSource::setClip(AudioClipRef clip) {
    if (clip == clip_) return;
    // Stopping first rewinds the clock, so the new clip does not inherit the old position;
    // playback has to be started again.
    stop();
    clip_ = std::move(clip);
}

// Scene data may hold any number; reads are what the backend would accept.
float AudioSource::volume() const {
    return std::isfinite(volume_) ? std::clamp(volume_, 0.0f, 1.0f) : 0.0f;
}
void AudioSource::setVolume(float volume) {
    volume_ = volume;
}
float AudioSource::pitch() const {
    // A pitch that is not finite reads as normal speed, since 0 would hold the clock still.
    return std::isfinite(pitch_) ? std::clamp(pitch_, 0.0f, kMaxPitch) : 1.0f;
}
void AudioSource::setPitch(float pitch) {
    pitch_ = pitch;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log().warn("Can not play a disabled audio source ({})", object().path());
        return;
    }
    if (!clip_) return;
    // Resuming leaves the time and start count alone, so the mixer does not take it for a restart.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    state_ = State::Playing;
    time_ = 0.0f;
    ++startCount_;
}

void AudioSource::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::unPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::stop() {
    state_ = State::Stopped;
    time_ = 0.0f;
}

void AudioSource::setTime(float seconds) {
    const float length = clip_ ? clip_->length : 0.0f;
    // Without a clip the range is empty and the time becomes 0.
    time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, length);
}

void AudioSource::onActivate() {
    if (AudioMixer* m = mixer()) m->addSource(*this);
    if (playOnAwake_) play();
}

void AudioSource::onFrame() {
    if (state_ != State::Playing) return;
    // Holds the clock while the mixer has the voice paused, so the two do not drift apart.
    if (const AudioMixer* m = mixer(); m && m->paused()) return;
    advance(engine().time().deltaTime() * pitch());
}

void AudioSource::onDeactivate() {
    stop();
    if (AudioMixer* m = mixer()) m->removeSource(*this);
}

AudioMixer* AudioSource::mixer() const {
    return engine().service<AudioMixer>();
}

void AudioSource::advance(float seconds) {
    const float length = clip_ ? clip_->length : 0.0f;
    time_ += seconds;
    if (time_ < length) return;
    if (loop_ && length > 0.0f) {
        // Keeps the overshoot: with length 2, a time of 2.3 continues at 0.3. The start count
        // stays the same, so the mixer does not restart the voice on each loop.
        time_ = std::fmod(time_, length);
    } else {
        // A looping clip of length 0 ends here too, as there is nothing to wrap into.
        stop();
    }
}

}  // namespace engine
