/*
 * Moves a camera one step toward its place behind a view. Heading and height ease at their own
 * rates, while the distance applies in full on each step; stepping and snapping both go through
 * the same follow routine.
 */
#include "engine/camera/FollowCamera.h"

#include "engine/camera/VehicleFraming.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Transform.h"

namespace engine {

namespace {

float approach(float rate, float dt) {
    // At rate 3 and dt 0.02 this covers 0.06 of the gap; the clamp stops a long frame from
    // overshooting.
    return rate <= 0.0f ? 1.0f : math::clamp01(rate * dt);
}

}  // namespace

void FollowCamera::step(Transform& camera, const Transform& target, float dt) const {
    follow(camera, FollowView{target.position(), target.eulerAngles().y, distance, height}, dt);
}

void FollowCamera::follow(Transform& camera, const FollowView& view, float dt) const {
    const float wantedHeight = view.pivot.y + view.height;
    float heading = camera.eulerAngles().y;
    heading += math::deltaAngle(heading, view.heading) * approach(rotationDamping, dt);
    const float y = math::lerp(camera.position().y, wantedHeight, approach(heightDamping, dt));
    glm::vec3 position = view.pivot - math::angleAxis(heading, {0, 1, 0}) * glm::vec3(0, 0, view.distance);
    position.y = y;
    camera.setPosition(position);
    // A camera sitting on the pivot has no direction to look in, so it keeps its rotation.
    if (glm::length(view.pivot - position) > 1e-4f) camera.lookAt(view.pivot);
}

void FollowCamera::snap(Transform& camera, const Transform& target) const {
    // Zero rates on a copy close the whole gap even with a dt of 0.
    FollowCamera instant = *this;
    instant.heightDamping = 0.0f;
    instant.rotationDamping = 0.0f;
    instant.step(camera, target, 0.0f);
}

}  // namespace engine
