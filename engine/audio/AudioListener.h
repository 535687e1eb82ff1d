#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioMixer;

// The ears of the scene. With no enabled, active listener every source is silent (it keeps
// playing, at volume 0); disabling the listener is how the game mutes everything at once.
class AudioListener : public Component {
public:
    static void describe(TypeBuilder<AudioListener>& t);

    void onActivate() override;
    void onDeactivate() override;

private:
    AudioMixer* mixer() const;
};

}  // namespace engine
