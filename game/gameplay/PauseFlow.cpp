/*
 * Switches sound, listeners, dialog and time scale together, through references to parts that the
 * caller owns and must keep alive longer than this object.
 */
#include "game/gameplay/PauseFlow.h"

#include "engine/core/Time.h"
#include "game/audio/soundManagerGamePlay.h"

PauseFlow::PauseFlow(const engine::Ref<soundManagerGamePlay>& sound,
                     const std::vector<engine::Ref<engine::AudioListener>>& listeners,
                     const engine::Ref<engine::SceneObject>& dialog, engine::Time& time)
    : sound_(sound), listeners_(listeners), dialog_(dialog), time_(time) {}

void PauseFlow::hold() {
    sound_->playGp(false);
    setListenersEnabled(false);
    dialog_->setActive(true);
    // Time slows last, so a step ended early by a missing part leaves the game at its previous
    // speed.
    time_.setTimeScale(kPausedTimeScale);
}

void PauseFlow::release() {
    setListenersEnabled(true);
    sound_->playGp(true);
    // Sets full speed outright instead of restoring an earlier scale.
    time_.setTimeScale(1.0f);
    dialog_->setActive(false);
}

void PauseFlow::setListenersEnabled(bool on) {
    for (const engine::Ref<engine::AudioListener>& listener : listeners_) listener->setEnabled(on);
}
