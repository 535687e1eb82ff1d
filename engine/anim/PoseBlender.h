#pragma once

#include <vector>

namespace engine {

struct AnimationClip;
class SceneObject;

// Writes the weighted blend of several clips' poses onto an object and its descendants. Each
// animated property becomes the weighted average of the clips that animate it; properties no clip
// animates are left alone.
class PoseBlender {
public:
    struct Layer {
        const AnimationClip* clip = nullptr;
        float time = 0.0f;  // seconds of playing; the clip's wrap mode applies
        float weight = 1.0f;
    };

    static void apply(SceneObject& root, const std::vector<Layer>& layers);
};

}  // namespace engine
