#include "engine/camera/SmoothFollow.h"

#include "engine/core/Time.h"
#include "engine/camera/FollowCamera.h"

namespace engine {

void SmoothFollow::onAfterFrame() {
    if (SceneObject* t = target.get())
        FollowCamera{distance, height, heightDamping, rotationDamping}.step(transform(), t->transform(), time().deltaTime());
}

}  // namespace engine
