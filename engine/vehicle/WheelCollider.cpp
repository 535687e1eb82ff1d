#include "engine/vehicle/WheelCollider.h"

#include "engine/core/Time.h"
#include "engine/math/Transform.h"

#include <glm/gtc/constants.hpp>

namespace engine {

void WheelCollider::onPhysicsStep() {
    if (controller_) return;
    const glm::vec3 p = transform().position();
    const float dt = time().fixedDeltaTime();
    if (hasLast_ && dt > 0.0f && radius > 0.0f) {
        const float forwardSpeed = glm::dot(p - lastPosition_, transform().forward()) / dt;
        rpm_ = forwardSpeed / (glm::two_pi<float>() * radius) * 60.0f;
    }
    lastPosition_ = p;
    hasLast_ = true;
    wheelPosition_ = p;
    wheelRotation_ = transform().rotation();
}

}  // namespace engine
