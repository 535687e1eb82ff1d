/*
 * Runs the shared FollowCamera step, or its snap, on this camera; `damping` goes last in the
 * initialiser because it fills rotationDamping. Without a target nothing happens.
 */
#include "engine/vehicle/VehicleCamera.h"

#include "engine/core/Time.h"
#include "engine/vehicle/FollowCamera.h"

namespace engine {

void VehicleCamera::onAfterFrame() {
    if (SceneObject* t = target.get())
        FollowCamera{distance, height, heightDamping, damping}.step(transform(), t->transform(), time().deltaTime());
}

void VehicleCamera::snap() {
    if (SceneObject* t = target.get()) FollowCamera{distance, height, heightDamping, damping}.snap(transform(), t->transform());
}

}  // namespace engine
