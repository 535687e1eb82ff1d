#pragma once

#include "engine/core/Component.h"

// Turns its object toward a target after the frame, gradually unless told otherwise.
class LookAtTargetController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Target;
    bool smooth = true;
    float damping = 6.0f;

    static void describe(engine::TypeBuilder<LookAtTargetController>& t);

    void onAfterFrame() override;
};
