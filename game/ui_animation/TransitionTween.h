#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

// One cutscene shot: the camera cuts to the start marker and glides to the end marker.
struct TransitionTween {
    engine::Ref<engine::SceneObject> startingTransform;
    engine::Ref<engine::SceneObject> endingTransform;
    float tweenDuration = 3.0f;

    static void describe(engine::RecordBuilder<TransitionTween>& r) {
        r.name("TransitionTween")
            .field("startingTransform", &TransitionTween::startingTransform)
            .field("endingTransform", &TransitionTween::endingTransform)
            .field("tweenDuration", &TransitionTween::tweenDuration);
    }
};
