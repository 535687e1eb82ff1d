#pragma once

#include "engine/graphics/Model.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {

class Camera;
class Engine;
class Light;
class Material;
class MeshRenderer;
class Precipitation;
class SceneObject;
class SkidMarks;
class Wake;

// What one frame draws, gathered in one walk over the current scene and the survivors (in that
// order, objects in hierarchy order): world matrices are built down the tree as it goes.
class SceneSnapshot {
public:
    struct Draw {
        glm::mat4 model;
        PrimitiveMesh mesh;
        const Material* material;  // nullptr: the renderer's default grey
        bool castShadows = true;
    };
    struct DirectionalLight {
        glm::vec3 direction;  // the way the light travels
        glm::vec3 color;      // times intensity
        bool castShadows = false;
    };
    struct LocalLight {
        glm::vec3 position, color, direction;
        float range;
        float spotCos;  // cosine of half the cone; below -1 for a point light
    };
    struct View {
        Camera* camera;
        glm::vec3 position;
        glm::quat rotation;
    };
    struct Rain {
        const Precipitation* settings;
        glm::vec3 centre;
    };
    struct WakeSource {
        const Wake* wake;
        glm::vec3 position, forward;
    };

    void collect(Engine& engine);

    std::vector<Draw> draws;
    std::vector<DirectionalLight> directionalLights;
    std::vector<LocalLight> localLights;
    std::vector<View> cameras;  // by depth, lowest first
    std::vector<Rain> rain;
    std::vector<const SkidMarks*> skidMarks;
    std::vector<WakeSource> wakes;
    double time = 0.0;  // game seconds

private:
    void visit(const SceneObject& object, const glm::mat4& parentWorld);
    void addRenderer(const MeshRenderer& renderer, const glm::mat4& world);
    void addLight(const Light& light, const glm::mat4& world);
};

}  // namespace engine
