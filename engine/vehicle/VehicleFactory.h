#pragma once

#include "engine/vehicle/VehicleDefinition.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

class Scene;
class SceneObject;

// Builds a ready vehicle object: Rigidbody, a box collider for the chassis, WheelCollider children
// and a VehicleController; a definition with a trailer also gets its trailer, hitched behind.
class VehicleFactory {
public:
    static SceneObject& spawn(Scene& scene, const VehicleDefinition& definition, std::string name,
                              const glm::vec3& position, float headingDegrees = 0.0f, SceneObject* parent = nullptr);
};

}  // namespace engine
