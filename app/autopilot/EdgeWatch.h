#pragma once

namespace engine {
class SceneObject;
}

namespace autopilot {

// The probe for the ground ahead of a road vehicle (behind it, backing up): where the ground falls
// away by more than kDrop below the vehicle, a quay edge or the water is there, and it stops short.
// Ramps and kerbs drop less than that.
class EdgeWatch {
public:
    static constexpr float kDrop = 5.0f;  // m below the vehicle's centre

    bool edgeAt(const engine::SceneObject& vehicle, float reach, bool backing) const;
};

}  // namespace autopilot
