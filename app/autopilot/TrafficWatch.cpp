#include "app/autopilot/TrafficWatch.h"

#include "app/autopilot/LevelView.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/PathFollower.h"

#include <cmath>

namespace autopilot {

namespace {

constexpr const char* kTrafficTag = "Traffic";
constexpr float kBumper = 2.0f;  // m from a vehicle's centre to the front of the probe

}  // namespace

void TrafficWatch::gather(engine::Scene& scene) {
    traffic_.clear();
    scene.forEachObject([this](engine::SceneObject& o) {
        if (o.compareTag(kTrafficTag)) traffic_.emplace_back(&o);
    });
}

bool TrafficWatch::blocked(const engine::SceneObject& vehicle, float reach) const {
    for (const auto& ref : traffic_) {
        const engine::SceneObject* car = ref.get();
        if (!car || !car->activeInHierarchy()) continue;
        // Traffic that has stopped on its path is giving way to the player: waiting for it too
        // would leave both standing.
        const auto* path = car->getComponent<engine::PathFollower>();
        if (path && path->paused) continue;
        const glm::vec3 at = localOf(vehicle, car->transform().position());
        if (at.z > 0.0f && at.z < reach + kBumper && std::fabs(at.x) < kHalfLane) return true;
    }
    return false;
}

}  // namespace autopilot
