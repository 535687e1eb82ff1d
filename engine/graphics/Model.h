#pragma once

#include "engine/core/AssetHandle.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

// The built-in shapes, each one unit across, centred on the origin (Cylinder and Capsule: 2 tall
// along Y; Plane: 10 x 10 in XZ facing +Y; Quad: 1 x 1 in XY facing -Z), and the generated ones:
// Hull, a ship's hull in the unit box with its bow toward +Z and its deck on top; Blade, a rotor
// blade from the origin out to z 1; Taper, a cylinder narrowing to half its width at the top.
enum class PrimitiveMesh { Cube, Sphere, Cylinder, Capsule, Plane, Quad, Hull, Blade, Taper };

// One shape of a model, placed in the model's own space (Euler degrees, the transform convention).
struct ModelPart {
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    glm::vec3 offset{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    int material = 0;  // index into the renderer's material list
};

// A vehicle, a door or a building put together from primitives.
struct Model {
    static constexpr const char* kAssetType = "Model";

    std::string name;
    std::vector<ModelPart> parts;
};

using ModelRef = AssetHandle<Model>;

const char* primitiveMeshName(PrimitiveMesh mesh);

}  // namespace engine
