#pragma once

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace engine {
class Time;
}

class soundManagerGamePlay;

// Holds the game behind the pause dialog and lets it go again. Parts are reached when each step
// needs them, so a missing one ends the step where it used to.
class PauseFlow {
public:
    // Game time crawls rather than stops while paused.
    static constexpr float kPausedTimeScale = 0.00001f;

    PauseFlow(const engine::Ref<soundManagerGamePlay>& sound,
              const std::vector<engine::Ref<engine::AudioListener>>& listeners,
              const engine::Ref<engine::SceneObject>& dialog, engine::Time& time);

    // Music and listeners off, the dialog up, time at a crawl.
    void hold();
    // Listeners and music back, time at full speed, the dialog down.
    void release();

private:
    void setListenersEnabled(bool on);

    const engine::Ref<soundManagerGamePlay>& sound_;
    const std::vector<engine::Ref<engine::AudioListener>>& listeners_;
    const engine::Ref<engine::SceneObject>& dialog_;
    engine::Time& time_;
};
