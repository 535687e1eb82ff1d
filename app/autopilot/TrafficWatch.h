#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace autopilot {

// The probe ahead of the vehicle: is any traffic inside the lane it is about to drive through?
// Traffic drives through trigger volumes, which rays do not see, so it is looked for by its tag.
// Traffic halted on its path is giving way to the player and is driven past.
class TrafficWatch {
public:
    static constexpr float kHalfLane = 3.5f;  // m either side of the vehicle's centre line

    // Collects the scene's traffic; called when a level starts.
    void gather(engine::Scene& scene);
    // True when traffic is within `reach` metres ahead, inside the lane.
    bool blocked(const engine::SceneObject& vehicle, float reach) const;

private:
    std::vector<engine::Ref<engine::SceneObject>> traffic_;
};

}  // namespace autopilot
