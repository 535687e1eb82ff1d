#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {
class VehicleCamera;
}

// At the level's outcome the drive camera holds a view in which the driven vehicle is seen: the
// follow camera's own, behind it, when nothing solid stands between the lens and the vehicle,
// else the first clear one of the front and the two sides, held still from then on. A trailer
// backed up to a shed would otherwise end its level hidden under the shed's roof.
class OutcomeView : public engine::Component {
public:
    static void describe(engine::TypeBuilder<OutcomeView>& t);

    // After the follow camera has moved this frame; attach it after the camera's VehicleCamera.
    void onAfterFrame() override;

private:
    void frameOutcome(engine::VehicleCamera& follow, const engine::SceneObject& vehicle);
    bool sees(const glm::vec3& lens, const engine::SceneObject& vehicle) const;

    bool held_ = false;
};
