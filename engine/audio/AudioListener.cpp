/*
 * Signs the listener in with the mixer while it is active and out again afterwards; without a
 * mixer service both steps do nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioListener::describe(TypeBuilder<AudioListener>& t) {
    t.name("AudioListener");
}

void AudioListener::onActivate() {
    if (AudioMixer* m = mixer()) m->addListener(*this);
}

void AudioListener::onDeactivate() {
    if (AudioMixer* m = mixer()) m->removeListener(*this);
}

AudioMixer* AudioListener::mixer() const {
    return engine().service<AudioMixer>();
}

}  // namespace engine
