#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <vector>

// Moves its object through a list of waypoints in game time.
class PathTweener : public engine::Component {
public:
    float tweenDuration = 1.0f;
    std::vector<engine::Ref<engine::SceneObject>> pathTransforms;

    static void describe(engine::TypeBuilder<PathTweener>& t);

    void onActivate() override;
};
