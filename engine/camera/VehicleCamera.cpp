#include "engine/camera/VehicleCamera.h"

#include "engine/core/Time.h"
#include "engine/camera/FollowCamera.h"

namespace engine {

void VehicleCamera::onAfterFrame() {
    if (SceneObject* t = target.get())
        FollowCamera{distance, height, heightDamping, damping}.step(transform(), t->transform(), time().deltaTime());
}

void VehicleCamera::snap() {
    if (SceneObject* t = target.get()) FollowCamera{distance, height, heightDamping, damping}.snap(transform(), t->transform());
}

}  // namespace engine
