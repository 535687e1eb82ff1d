#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// Tilts the on-screen driving buttons while held; bound to their press and release events.
class carcontrolbuttonsanim : public engine::Component {
public:
    engine::Ref<engine::AudioSource> HandBrakeSound;

    static constexpr float kTiltSeconds = 1.0f;

    static void describe(engine::TypeBuilder<carcontrolbuttonsanim>& t);

    void racedown(engine::Ref<engine::SceneObject> racebutton);
    void raceup(engine::Ref<engine::SceneObject> raceup);
    void breakdown(engine::Ref<engine::SceneObject> racebutton);
    void breakup(engine::Ref<engine::SceneObject> raceup);
    void leftbuttondown(engine::Ref<engine::SceneObject> leftbutton);
    void leftbuttonup(engine::Ref<engine::SceneObject> leftbutton);
    void rightbuttondown(engine::Ref<engine::SceneObject> rightbutton);
    void rightbuttonup(engine::Ref<engine::SceneObject> rightbutton);
    void handbrakedown(engine::Ref<engine::SceneObject> rightbutton);
    void handbrakeup(engine::Ref<engine::SceneObject> rightbutton);
    void allbutton(engine::Ref<engine::SceneObject> rightbutton);

private:
    void tiltTo(engine::SceneObject& button, int axis, float degrees);
};
