/*
 * Makes a camera trail its target smoothly, moving and turning a share of the remaining way on
 * each physics step.
 */
#include "game/vehicles/FollowTargetCamera.h"

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Transform.h"

#include <algorithm>

void FollowTargetCamera::describe(engine::TypeBuilder<FollowTargetCamera>& t) {
    t.name("FollowTargetCamera")
        .field("Target", &FollowTargetCamera::Target)
        .field("PositionFolowForce", &FollowTargetCamera::PositionFolowForce)
        .field("RotationFolowForce", &FollowTargetCamera::RotationFolowForce);
}

void FollowTargetCamera::onPhysicsStep() {
    const engine::Transform& target = Target->transform();
    glm::vec3 heading = target.forward();
    // Dropping y keeps the camera level when the target pitches.
    heading.y = 0.0f;
    // A target facing straight up or down leaves no level heading; normalising that zero vector
    // would give NaN, so +Z stands in.
    heading = glm::length(heading) > 0.0f ? glm::normalize(heading) : glm::vec3(0.0f, 0.0f, 1.0f);
    engine::Transform& own = transform();
    const float dt = time().deltaTime();
    // At a 0.02 s step and force 5 this covers a tenth of the gap; the clamp prevents overshooting
    // on long steps.
    const float t = std::clamp(dt * PositionFolowForce, 0.0f, 1.0f);
    own.setPosition(own.position() + (target.position() - own.position()) * t);
    own.setRotation(
        engine::math::slerp(own.rotation(), engine::math::lookRotation(heading), RotationFolowForce * dt));
}
