/*
 * Turns successive contact points into trail segments. A point remembered per key is the start of
 * the next segment, so the first mark after endMark, clear or deactivation only sets a start.
 */
#include "engine/vehicle/SkidMarks.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

SkidMarks* SkidMarks::findIn(Scene& scene) {
    SkidMarks* found = nullptr;
    scene.forEachObject([&](SceneObject& o) {
        if (found) return;
        if (auto* s = o.getComponent<SkidMarks>(); s && s->isActiveAndEnabled()) found = s;
    });
    return found;
}

void SkidMarks::addMark(const void* key, const glm::vec3& point, const glm::vec3& normal, float intensity) {
    if (!isActiveAndEnabled()) return;
    auto it = last_.find(key);
    if (it != last_.end()) {
        segments_.push_back({it->second, point, normal, width, std::clamp(intensity, 0.0f, 1.0f)});
        // A negative maxMarks counts as 0, which drops the new segment too.
        const std::size_t cap = static_cast<std::size_t>(std::max(maxMarks, 0));
        while (segments_.size() > cap) segments_.pop_front();
    }
    last_[key] = point;
}

void SkidMarks::endMark(const void* key) {
    last_.erase(key);
}

void SkidMarks::clear() {
    segments_.clear();
    last_.clear();
}

void SkidMarks::onDeactivate() {
    // Recorded segments stay; only the trails are cut, so none bridges the pause.
    last_.clear();
}

}  // namespace engine
