#pragma once

#include "engine/vehicle/VehicleDefinition.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <string>

namespace engine {

class Scene;
class SceneObject;
class WheelCollider;

// Builds a ready vehicle object: Rigidbody, a box collider for the chassis, WheelCollider children
// (each drawn with the plain tyre of WheelVisual) and a VehicleController; a definition with a
// trailer also gets its trailer, hitched behind.
class VehicleFactory {
public:
    static SceneObject& spawn(Scene& scene, const VehicleDefinition& definition, const std::string& name,
                              const glm::vec3& position, float headingDegrees = 0.0f,
                              SceneObject* parent = nullptr);

    // The definition's wheel `index` as a child "Wheel<index>" of the vehicle at its mount, drawn
    // with a copy of `look` (WheelVisual).
    static WheelCollider& addWheel(SceneObject& vehicle, const VehicleDefinition& definition,
                                   std::size_t index, const SceneObject* look);
};

}  // namespace engine
