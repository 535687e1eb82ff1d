/*
 * Builds a fresh view of the target after each frame and eases toward it with a temporary
 * FollowCamera; without a target nothing moves.
 */
#include "engine/camera/VehicleCamera.h"

#include "engine/camera/FollowCamera.h"
#include "engine/camera/VehicleFraming.h"
#include "engine/core/Time.h"

namespace engine {

void VehicleCamera::onAfterFrame() {
    if (SceneObject* t = target.get()) {
        const FollowView view = VehicleFraming::forRig(object(), *t, distance, height);
        FollowCamera{distance, height, heightDamping, damping}.follow(transform(), view, time().deltaTime());
    }
}

void VehicleCamera::snap() {
    if (SceneObject* t = target.get()) {
        const FollowView view = VehicleFraming::forRig(object(), *t, distance, height);
        // Zero rates finish the swing and the climb at once, so no frame time is needed.
        FollowCamera{distance, height, 0.0f, 0.0f}.follow(transform(), view, 0.0f);
    }
}

}  // namespace engine
