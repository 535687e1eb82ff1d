/*
 * Turns the object toward its target after each frame, either at once or by a share of the
 * remaining angle.
 */
#include "game/environment/LookAtTargetController.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"

void LookAtTargetController::describe(engine::TypeBuilder<LookAtTargetController>& t) {
    t.name("LookAtTargetController")
        .field("Target", &LookAtTargetController::Target)
        .field("smooth", &LookAtTargetController::smooth)
        .field("damping", &LookAtTargetController::damping);
}

// After the frame, so the arrow turns toward where the target ended up this frame.
void LookAtTargetController::onAfterFrame() {
    engine::SceneObject* target = Target.get();
    // An empty target is allowed here: the object keeps its present rotation.
    if (!target) return;
    const glm::vec3 aim = target->transform().position();
    if (!smooth) {
        transform().lookAt(aim);
        return;
    }
    const glm::quat wanted = engine::math::lookRotation(aim - transform().position());
    // The share is frame time times damping: at 0.02 s and damping 6 the object covers 12% of what
    // remains, so it slows as it closes in.
    transform().setRotation(
        engine::math::slerp(transform().rotation(), wanted, time().deltaTime() * damping));
}
