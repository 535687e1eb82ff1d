#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {

class SceneObject;

// The desktop face of a touch HUD: while the last input came from keys or a gamepad, the on-screen
// controls fade out and stop taking pointers, and the key hints show; a pointer press brings the
// controls back. The controls stay active, so what shows them (the level, the mode) still decides.
class DeviceControls : public Component {
public:
    static void describe(TypeBuilder<DeviceControls>& t);

    std::vector<Ref<SceneObject>> touchControls;
    Ref<SceneObject> keyHints;

    bool keysShown() const { return keysShown_; }

    void onStart() override;
    void onFrame() override;

private:
    void show(bool keys);

    bool keysShown_ = false;
};

}  // namespace engine
