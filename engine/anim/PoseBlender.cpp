/*
 * Blends clip layers in two passes. The first samples the tracks and adds up value times weight
 * per object and property; the second divides by the summed weight and writes the transforms.
 * Nothing is written until all layers are read, so no layer overwrites another.
 */
#include "engine/anim/PoseBlender.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/SceneObject.h"

#include <map>
#include <utility>

namespace engine {

void PoseBlender::apply(SceneObject& root, const std::vector<Layer>& layers) {
    struct Sum {
        glm::vec3 value{0.0f};
        float weight = 0.0f;
    };
    std::map<std::pair<SceneObject*, AnimatedProperty>, Sum> sums;
    for (const Layer& layer : layers) {
        if (!layer.clip || layer.weight <= 0.0f) continue;
        const float t = layer.clip->localTime(layer.time);
        for (const AnimationTrack& track : layer.clip->tracks) {
            // An empty path or "." animates the root itself; a track whose object is not found is
            // skipped.
            SceneObject* target = track.path.empty() || track.path == "." ? &root : root.find(track.path);
            if (!target || track.keys.empty()) continue;
            Sum& s = sums[{target, track.property}];
            s.value += track.sample(t) * layer.weight;
            s.weight += layer.weight;
        }
    }
    for (const auto& [key, sum] : sums) {
        // Layers of weight zero or less were skipped above, so the divisor is not zero. Values 2
        // and 6 at weights 1 and 3 give 20 / 4 = 5.
        const glm::vec3 v = sum.value / sum.weight;
        Transform& tr = key.first->transform();
        switch (key.second) {
            case AnimatedProperty::LocalPosition:
                tr.setLocalPosition(v);
                break;
            case AnimatedProperty::LocalEulerAngles:
                tr.setLocalEulerAngles(v);
                break;
            case AnimatedProperty::LocalScale:
                tr.setLocalScale(v);
                break;
        }
    }
}

}  // namespace engine
