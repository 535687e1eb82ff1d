/*
 * After each frame, asks VehicleFraming for a view of the target and eases this object's transform
 * toward it with a temporary FollowCamera; without a target the camera stays put.
 */
#include "engine/camera/SmoothFollow.h"

#include "engine/camera/FollowCamera.h"
#include "engine/camera/VehicleFraming.h"
#include "engine/core/Time.h"

namespace engine {

void SmoothFollow::onAfterFrame() {
    if (SceneObject* t = target.get()) {
        const FollowView view = VehicleFraming::forRig(object(), *t, distance, height);
        FollowCamera{distance, height, heightDamping, rotationDamping}.follow(transform(), view,
                                                                              time().deltaTime());
    }
}

}  // namespace engine
