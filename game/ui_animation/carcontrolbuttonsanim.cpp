/*
 * Animates the driving buttons in answer to their press and release events. Most handlers pass the
 * button they are given, an axis and a target angle to tiltTo, which tweens the rotation over
 * kTiltSeconds. The handbrake press plays a sound instead, and allbutton snaps the button round
 * and lets it swing back.
 */
#include "game/ui_animation/carcontrolbuttonsanim.h"

#include "game/ui_animation/Tweens.h"

namespace {
// Indices into a glm::vec3 of Euler angles, so they must stay 0, 1 and 2.
constexpr int kX = 0;
constexpr int kY = 1;
constexpr int kZ = 2;
}  // namespace

void carcontrolbuttonsanim::describe(engine::TypeBuilder<carcontrolbuttonsanim>& t) {
    t.name("carcontrolbuttonsanim")
        .field("HandBrakeSound", &carcontrolbuttonsanim::HandBrakeSound)
        .op("racedown", &carcontrolbuttonsanim::racedown)
        .op("raceup", &carcontrolbuttonsanim::raceup)
        .op("breakdown", &carcontrolbuttonsanim::breakdown)
        .op("breakup", &carcontrolbuttonsanim::breakup)
        .op("leftbuttondown", &carcontrolbuttonsanim::leftbuttondown)
        .op("leftbuttonup", &carcontrolbuttonsanim::leftbuttonup)
        .op("rightbuttondown", &carcontrolbuttonsanim::rightbuttondown)
        .op("rightbuttonup", &carcontrolbuttonsanim::rightbuttonup)
        .op("handbrakedown", &carcontrolbuttonsanim::handbrakedown)
        .op("handbrakeup", &carcontrolbuttonsanim::handbrakeup)
        .op("allbutton", &carcontrolbuttonsanim::allbutton);
}

// One Euler axis to an absolute angle; the other two keep what the button has now.
void carcontrolbuttonsanim::tiltTo(engine::SceneObject& button, int axis, float degrees) {
    // Read at the moment of the call: a button at (0, 0, 10) sent to 45 on x heads for (45, 0,
    // 10).
    glm::vec3 angles = button.transform().localEulerAngles();
    angles[axis] = degrees;
    ui_animation::tweens(*this).localRotate(button, angles, kTiltSeconds).play();
}

void carcontrolbuttonsanim::racedown(const engine::Ref<engine::SceneObject>& racebutton) {
    // Angles are targets, not offsets, so repeated presses do not add up and the release can
    // simply ask for 0.
    tiltTo(*racebutton, kX, 45.0f);
}
void carcontrolbuttonsanim::raceup(const engine::Ref<engine::SceneObject>& raceup) {
    tiltTo(*raceup, kX, 0.0f);
}
void carcontrolbuttonsanim::breakdown(const engine::Ref<engine::SceneObject>& racebutton) {
    tiltTo(*racebutton, kX, 30.0f);
}
void carcontrolbuttonsanim::breakup(const engine::Ref<engine::SceneObject>& raceup) {
    tiltTo(*raceup, kX, 0.0f);
}
void carcontrolbuttonsanim::leftbuttondown(const engine::Ref<engine::SceneObject>& leftbutton) {
    tiltTo(*leftbutton, kY, 45.0f);
}
void carcontrolbuttonsanim::leftbuttonup(const engine::Ref<engine::SceneObject>& leftbutton) {
    tiltTo(*leftbutton, kY, 0.0f);
}
void carcontrolbuttonsanim::rightbuttondown(const engine::Ref<engine::SceneObject>& rightbutton) {
    // Mirrors the left button: the same 45 degrees about y with the opposite sign.
    tiltTo(*rightbutton, kY, -45.0f);
}
void carcontrolbuttonsanim::rightbuttonup(const engine::Ref<engine::SceneObject>& rightbutton) {
    tiltTo(*rightbutton, kY, 0.0f);
}

// The sound keeps its own volume: the effects setting does not reach it.
void carcontrolbuttonsanim::handbrakedown(const engine::Ref<engine::SceneObject>&) {
    HandBrakeSound->play();
}

void carcontrolbuttonsanim::handbrakeup(const engine::Ref<engine::SceneObject>& rightbutton) {
    tiltTo(*rightbutton, kZ, 0.0f);
}

void carcontrolbuttonsanim::allbutton(const engine::Ref<engine::SceneObject>& rightbutton) {
    engine::SceneObject& button = *rightbutton;
    // Has to be read before the snap below, because these angles are where the tween returns to.
    const glm::vec3 had = button.transform().localEulerAngles();
    // Only z jumps to 90 degrees. A button resting at (0, 0, 0) shows at (0, 0, 90) and turns back
    // over one second.
    button.transform().setLocalEulerAngles({had.x, had.y, 90.0f});
    ui_animation::tweens(*this).localRotate(button, had, kTiltSeconds).play();
}
