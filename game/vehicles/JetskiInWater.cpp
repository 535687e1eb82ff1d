/*
 * Splits the setup in two: the collider is switched on in onStart, while the visual changes wait
 * in a task for kSkidMarkDelay.
 */
#include "game/vehicles/JetskiInWater.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/SkidMarks.h"

void JetskiInWater::describe(engine::TypeBuilder<JetskiInWater>& t) {
    t.name("JetskiInWater").field("water", &JetskiInWater::water);
}

void JetskiInWater::onStart() {
    startSequence(delayForSkidMarks());
    water->require<engine::BoxCollider>().setEnabled(true);
}

engine::Task JetskiInWater::delayForSkidMarks() {
    co_await engine::wait::seconds(kSkidMarkDelay);
    engine::SkidMarks* marks = engine::SkidMarks::findIn(scene());
    // With no skid marks in the scene the task ends here, and the spray and wake objects keep
    // their state.
    if (!marks) co_return;
    marks->setEnabled(false);
    const engine::Ref<engine::SceneObject> effects(object().child(kEffectsChild));
    const engine::Ref<engine::SceneObject> spray(effects->child(6));
    spray->setActive(false);
    const engine::Ref<engine::SceneObject> wake(effects->child(5));
    wake->setActive(false);
}
