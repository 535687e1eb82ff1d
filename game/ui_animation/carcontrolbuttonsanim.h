/*
 * Declares the press and release handlers of the driving buttons. Each takes the button to animate
 * as its argument, so one component can serve them all and keeps no button of its own.
 */
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// Tilts the on-screen driving buttons while held; bound to their press and release events.
class carcontrolbuttonsanim : public engine::Component {
public:
    // Must be assigned before handbrakedown is called, which plays it directly.
    engine::Ref<engine::AudioSource> HandBrakeSound;

    // Shared by the tilts, the returns and the swing back in allbutton.
    static constexpr float kTiltSeconds = 1.0f;

    static void describe(engine::TypeBuilder<carcontrolbuttonsanim>& t);

    void racedown(const engine::Ref<engine::SceneObject>& racebutton);
    void raceup(const engine::Ref<engine::SceneObject>& raceup);
    void breakdown(const engine::Ref<engine::SceneObject>& racebutton);
    void breakup(const engine::Ref<engine::SceneObject>& raceup);
    void leftbuttondown(const engine::Ref<engine::SceneObject>& leftbutton);
    void leftbuttonup(const engine::Ref<engine::SceneObject>& leftbutton);
    void rightbuttondown(const engine::Ref<engine::SceneObject>& rightbutton);
    void rightbuttonup(const engine::Ref<engine::SceneObject>& rightbutton);
    void handbrakedown(const engine::Ref<engine::SceneObject>& rightbutton);
    void handbrakeup(const engine::Ref<engine::SceneObject>& rightbutton);
    void allbutton(const engine::Ref<engine::SceneObject>& rightbutton);

private:
    // axis is 0, 1 or 2 for x, y or z.
    void tiltTo(engine::SceneObject& button, int axis, float degrees);
};
