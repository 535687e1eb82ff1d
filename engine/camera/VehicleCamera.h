#pragma once

#include "engine/core/Component.h"

namespace engine {

// The driving camera: follows the vehicle it is given from behind and above, smoothly.
class VehicleCamera : public Component {
public:
    Ref<SceneObject> target;
    float distance = 8.0f;
    float height = 3.0f;
    float damping = 3.0f;        // how fast it swings behind the vehicle
    float heightDamping = 2.0f;  // how fast it settles to the height

    static void describe(TypeBuilder<VehicleCamera>& t) {
        t.name("VehicleCamera")
            .field("target", &VehicleCamera::target)
            .field("distance", &VehicleCamera::distance)
            .field("height", &VehicleCamera::height)
            .field("damping", &VehicleCamera::damping)
            .field("heightDamping", &VehicleCamera::heightDamping)
            .op("follow", &VehicleCamera::follow)
            .op("snap", &VehicleCamera::snap);
    }

    // Follows another vehicle from now on, swinging over to it smoothly.
    void follow(SceneObject* vehicle) { target.reset(vehicle); }
    // Jumps to the resting place behind the target.
    void snap();

    void onAfterFrame() override;
};

}  // namespace engine
