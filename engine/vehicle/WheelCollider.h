#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class VehicleController;

// One wheel of a vehicle, on a child object placed at its suspension mount. Under a
// VehicleController it reports what the simulation did; on its own (a traffic car moved along a
// path, a kinematic vehicle) it hangs at its rest length and rolls at the rate its motion implies.
// Its `visual` is what the player sees of it: each frame that object is put at the wheel's centre
// and turned as the wheel is (steering about the mount's up, rolling about its X axle).
class WheelCollider : public Component {
public:
    float radius = 0.5f;
    float suspensionRestLength = 0.35f;
    float suspensionStiffness = 30.0f;
    float suspensionDamping = 4.0f;
    float frictionSlip = 2.5f;
    bool steer = false;
    bool drive = true;
    bool handbrake = false;
    Ref<SceneObject> visual;  // empty: nothing drawn

    static void describe(TypeBuilder<WheelCollider>& t) {
        t.name("WheelCollider")
            .field("radius", &WheelCollider::radius)
            .field("suspensionRestLength", &WheelCollider::suspensionRestLength)
            .field("suspensionStiffness", &WheelCollider::suspensionStiffness)
            .field("suspensionDamping", &WheelCollider::suspensionDamping)
            .field("frictionSlip", &WheelCollider::frictionSlip)
            .field("steer", &WheelCollider::steer)
            .field("drive", &WheelCollider::drive)
            .field("handbrake", &WheelCollider::handbrake)
            .field("visual", &WheelCollider::visual);
    }

    // Revolutions per minute; positive when rolling forward.
    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    glm::vec3 contactPoint() const { return contactPoint_; }
    glm::vec3 contactNormal() const { return contactNormal_; }
    // 0 while gripping, up to 1 when sliding freely.
    float slip() const { return slip_; }
    float steerAngle() const { return steerAngle_; }  // degrees, positive toward +X
    // Where the wheel's centre is and how it is turned, for the renderer.
    glm::vec3 wheelPosition() const { return wheelPosition_; }
    glm::quat wheelRotation() const { return wheelRotation_; }

    void onPhysicsStep() override;
    void onFrame() override;

private:
    friend class VehicleController;

    void poseAtRest();
    void poseVisual();

    VehicleController* controller_ = nullptr;
    float rpm_ = 0.0f;
    bool grounded_ = false;
    glm::vec3 contactPoint_{0.0f}, contactNormal_{0.0f, 1.0f, 0.0f};
    float slip_ = 0.0f;
    float steerAngle_ = 0.0f;
    glm::vec3 wheelPosition_{0.0f};
    glm::quat wheelRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 lastPosition_{0.0f};
    bool hasLast_ = false;
    float spinDegrees_ = 0.0f;  // rolled on its own, about the axle
};

}  // namespace engine
