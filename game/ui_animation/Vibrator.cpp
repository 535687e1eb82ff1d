/*
 * Runs two endless motions on an active button: a repeating wiggle about z and a scale pulse.
 * onActivate starts both, Animate keeps itself going through its start callback, and onDeactivate
 * ends both by killing the object's tweens.
 */
#include "game/ui_animation/Vibrator.h"

#include "engine/core/SceneObject.h"
#include "game/ui_animation/Tweens.h"

void Vibrator::describe(engine::TypeBuilder<Vibrator>& t) {
    t.name("Vibrator")
        .field("targetScale", &Vibrator::targetScale)
        .field("numberOfLoops", &Vibrator::numberOfLoops)
        .field("myTransform", &Vibrator::myTransform)
        .op("Animate", &Vibrator::Animate)
        .op("Scale", &Vibrator::Scale);
}

void Vibrator::onActivate() {
    myTransform = object().require<engine::RectTransform>();
    // Starts at one end of the swing, so the yoyo runs between -15 and 15 degrees.
    transform().setLocalEulerAngles({0.0f, 0.0f, -kSwing});
    Animate(0.0f);
    Scale();
}

// Each wiggle queues the next as it starts, so a waiting one is always among the object's tweens.
void Vibrator::Animate(float delay) {
    // With 10 loops of 0.075 s a wiggle lasts 0.75 s, and the next starts 1.5 s after this one
    // did.
    ui_animation::tweens(*this)
        .localRotate(object(), {0.0f, 0.0f, kSwing}, kSwingSeconds, engine::RotateMode::Fast)
        .setLoops(numberOfLoops, engine::LoopType::Yoyo)
        .setDelay(delay)
        .onStart([this] { Animate(kWiggleGap); })
        .play();
}

void Vibrator::Scale() {
    ui_animation::tweens(*this)
        .scale(object(), glm::vec3(targetScale), 1.0f)
        .setLoops(-1, engine::LoopType::Yoyo)
        .play();
}

void Vibrator::onDeactivate() {
    if (myTransform) ui_animation::tweens(*this).kill(*myTransform);
}
