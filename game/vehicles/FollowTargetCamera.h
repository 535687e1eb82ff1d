#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

// Trails the helicopter: eases toward its position and turns toward its level heading.
class FollowTargetCamera : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Target;
    float PositionFolowForce = 5.0f;
    float RotationFolowForce = 5.0f;

    static void describe(engine::TypeBuilder<FollowTargetCamera>& t);

    void onPhysicsStep() override;
};
