#include "engine/vehicle/WheelCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Transform.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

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
    spinDegrees_ = std::fmod(spinDegrees_ + rpm_ * 6.0f * dt, 360.0f);
    poseAtRest();
}

void WheelCollider::onFrame() {
    // The simulation's pose is only as old as the last step; on its own the wheel follows its
    // mount, which scripts and kinematic vehicles move between steps too.
    if (!controller_) poseAtRest();
    poseVisual();
}

void WheelCollider::poseAtRest() {
    const Transform& t = transform();
    wheelPosition_ = t.position() - t.up() * suspensionRestLength;
    wheelRotation_ = t.rotation() * math::angleAxis(steerAngle_, {0.0f, 1.0f, 0.0f}) *
                     math::angleAxis(spinDegrees_, {1.0f, 0.0f, 0.0f});
}

void WheelCollider::poseVisual() {
    SceneObject* drawn = visual.get();
    if (!drawn) return;
    drawn->transform().setPosition(wheelPosition_);
    drawn->transform().setRotation(wheelRotation_);
}

}  // namespace engine
