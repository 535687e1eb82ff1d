#pragma once

namespace engine {

class Transform;
struct FollowView;

// The chase-camera step shared by VehicleCamera and SmoothFollow: swing toward the target's
// heading and height at the given rates, stay `distance` behind and `height` above it, and look
// at it. A rate <= 0 snaps at once.
struct FollowCamera {
    float distance = 8.0f;
    float height = 3.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;

    void step(Transform& camera, const Transform& target, float dt) const;
    void snap(Transform& camera, const Transform& target) const;
    // The same toward a framed view, whose distances replace this camera's own.
    void follow(Transform& camera, const FollowView& view, float dt) const;
};

}  // namespace engine
