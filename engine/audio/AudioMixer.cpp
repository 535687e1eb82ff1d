/*
 * Mirrors the signed-in audio sources onto backend voices. Signing in only changes the lists here;
 * starts, pauses and value changes go out during an update, which compares each source with what
 * was last sent and forwards the differences. Stops also come from removing a source or destroying
 * the mixer. Several restarts between two updates reach the backend as a single play.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(std::shared_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioMixer::~AudioMixer() {
    // The backend is still held here; members are released only after this body.
    for (Voice& v : voices_) silence(v);
}

AudioMixer& AudioMixer::install(Engine& engine, std::shared_ptr<AudioBackend> backend) {
    auto mixer = std::make_shared<AudioMixer>(std::move(backend));
    engine.provide(mixer);
    engine.addSystem(*mixer, SystemSlot::Audio);
    return *mixer;
}

void AudioMixer::setMasterVolume(float volume) {
    // The finite check comes first because NaN would pass through a clamp.
    masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

bool AudioMixer::listening() const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [](const Ref<AudioListener>& l) { return l && l->isActiveAndEnabled(); });
}

float AudioMixer::effectiveVolume(const AudioSource& source) const {
    if (source.mute() || paused_ || !listening()) return 0.0f;
    return source.volume() * masterVolume_;
}

VoiceId AudioMixer::voiceOf(const AudioSource& source) const {
    const Voice* v = find(source);
    return v ? v->id : 0;
}

void AudioMixer::addSource(AudioSource& source) {
    if (find(source)) return;
    Voice v;
    // Ids count up from 1 and are not reused, which leaves 0 free to mean no voice.
    v.id = nextVoice_++;
    v.key = &source;
    v.source.reset(&source);
    voices_.push_back(std::move(v));
}

void AudioMixer::removeSource(AudioSource& source) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.key == &source; });
    if (it == voices_.end()) return;
    silence(*it);
    voices_.erase(it);
}

void AudioMixer::addListener(AudioListener& listener) {
    for (const auto& l : listeners_)
        if (l.get() == &listener) return;
    listeners_.emplace_back(&listener);
}

void AudioMixer::removeListener(AudioListener& listener) {
    // Clears out references to destroyed listeners along with the one leaving.
    std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
}

void AudioMixer::update() {
    std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
    // Must come before the erase below: pushing a voice whose source is gone is what stops it.
    for (Voice& v : voices_) push(v);
    // A source destroyed without its deactivation (should not happen) still falls silent here.
    std::erase_if(voices_, [](const Voice& v) { return !v.source; });
}

AudioMixer::Voice* AudioMixer::find(const AudioSource& source) {
    for (Voice& v : voices_)
        if (v.key == &source) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::find(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.key == &source) return &v;
    return nullptr;
}

void AudioMixer::push(Voice& v) {
    AudioSource* s = v.source.get();
    // A paused source keeps its voice; a stopped or destroyed one gives it up.
    if (!s || !(s->isPlaying() || s->isPaused())) {
        silence(v);
        return;
    }
    const float volume = effectiveVolume(*s);
    const float pitch = s->pitch();
    // A source that stopped and played again between updates still has a sounding voice, and only
    // the start count shows that it must begin anew.
    if (!v.sounding || v.startCount != s->startCount()) {
        VoiceStart start{s->clip().get(), s->object().path(), volume, pitch, s->loop(), s->time()};
        backend_->play(v.id, start);
        v.sounding = true;
        v.paused = false;
        v.startCount = s->startCount();
        v.volume = volume;
        v.pitch = pitch;
    }
    // Checked after a fresh start too, so a source started while the mixer is paused is played and
    // then paused within the same update.
    const bool paused = s->isPaused() || paused_;
    if (paused != v.paused) {
        paused ? backend_->pause(v.id) : backend_->resume(v.id);
        v.paused = paused;
    }
    // Exact comparison works because the stored value is a copy of the one last sent.
    if (volume != v.volume) {
        backend_->setVolume(v.id, volume);
        v.volume = volume;
    }
    if (pitch != v.pitch) {
        backend_->setPitch(v.id, pitch);
        v.pitch = pitch;
    }
}

void AudioMixer::silence(Voice& v) {
    if (!v.sounding) return;
    backend_->stop(v.id);
    v.sounding = false;
    v.paused = false;
}

}  // namespace engine
