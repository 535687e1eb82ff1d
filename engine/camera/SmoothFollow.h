#pragma once

#include "engine/core/Component.h"

namespace engine {

// A camera that trails its target at a distance and height, easing toward its heading.
class SmoothFollow : public Component {
public:
    Ref<SceneObject> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;

    static void describe(TypeBuilder<SmoothFollow>& t) {
        t.name("SmoothFollow")
            .field("target", &SmoothFollow::target)
            .field("distance", &SmoothFollow::distance)
            .field("height", &SmoothFollow::height)
            .field("heightDamping", &SmoothFollow::heightDamping)
            .field("rotationDamping", &SmoothFollow::rotationDamping);
    }

    void onAfterFrame() override;
};

}  // namespace engine
