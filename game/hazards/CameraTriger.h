#pragma once

#include "engine/core/Component.h"

namespace engine {
class VehicleCamera;
}

// A narrow place: the follow camera comes in close while the player is inside.
class CameraTriger : public engine::Component {
public:
    static constexpr float kNearDistance = 5.0f, kNearHeight = 1.5f;
    static constexpr float kFarDistance = 10.0f, kFarHeight = 5.0f;

    engine::Ref<engine::VehicleCamera> driveCamera;
    float tempDistance = 0.0f;  // kept for scene data; the far values are fixed
    float tempHeight = 0.0f;

    static void describe(engine::TypeBuilder<CameraTriger>& t);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
