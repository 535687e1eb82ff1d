/*
 * Flattens the object trees of two scenes into plain lists that drawing code can read without
 * walking the scene. collect empties the lists and visits each root; visit multiplies matrices
 * down the tree and sorts active components into lists, with addRenderer and addLight doing the
 * conversion for theirs. Entries point at the scene's components instead of copying them, so a
 * snapshot is good only while those objects live.
 */
#include "engine/render/SceneSnapshot.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Precipitation.h"
#include "engine/graphics/Wake.h"
#include "engine/math/MathUtil.h"
#include "engine/vehicle/SkidMarks.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Scales first, then rotates, then moves: with scale 2, no rotation and offset (3, 0, 0), the
// point (0.5, 0, 0) lands at (4, 0, 0).
glm::mat4 partMatrix(const ModelPart& part) {
    const glm::mat4 t = glm::translate(glm::mat4(1.0f), part.offset);
    return glm::scale(t * glm::mat4_cast(math::fromEuler(part.rotation)), part.scale);
}

// Dividing by the length takes the object's scale out; an axis scaled to zero gives +Z instead of
// a division by zero.
glm::vec3 forwardOf(const glm::mat4& world) {
    const glm::vec3 z(world[2]);
    const float length = glm::length(z);
    return length > 0.0f ? z / length : glm::vec3(0, 0, 1);
}

}  // namespace

void SceneSnapshot::collect(Engine& engine) {
    draws.clear();
    directionalLights.clear();
    localLights.clear();
    cameras.clear();
    rain.clear();
    skidMarks.clear();
    wakes.clear();
    time = engine.time().time();
    for (Scene* scene : {&engine.scene(), &engine.survivors()})
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            if (const SceneObject* root = scene->root(i)) visit(*root, glm::mat4(1.0f));
    // Stable, so cameras of equal depth keep the order in which the walk found them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const View& a, const View& b) { return a.camera->depth < b.camera->depth; });
}

void SceneSnapshot::visit(const SceneObject& object, const glm::mat4& parentWorld) {
    // Returning here skips the whole subtree, children included.
    if (!object.activeInHierarchy()) return;
    const glm::mat4 world = parentWorld * object.transform().localMatrix();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        if (!c || !c->isActiveAndEnabled()) continue;
        // The first matching type wins, so a component lands in one list at most, and other kinds
        // are passed over.
        if (auto* r = dynamic_cast<MeshRenderer*>(c))
            addRenderer(*r, world);
        else if (auto* l = dynamic_cast<Light*>(c))
            addLight(*l, world);
        else if (auto* cam = dynamic_cast<Camera*>(c))
            cameras.push_back({cam, glm::vec3(world[3]), object.transform().rotation()});
        else if (auto* p = dynamic_cast<Precipitation*>(c))
            rain.push_back({p, glm::vec3(world[3])});
        else if (auto* s = dynamic_cast<SkidMarks*>(c))
            skidMarks.push_back(s);
        else if (auto* w = dynamic_cast<Wake*>(c))
            wakes.push_back({w, glm::vec3(world[3]), glm::vec3(world[2])});
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (const SceneObject* child = object.child(i)) visit(*child, world);
}

void SceneSnapshot::addRenderer(const MeshRenderer& renderer, const glm::mat4& world) {
    const auto add = [&](const ModelPart& part, const glm::mat4& model) {
        const MaterialRef material = renderer.materialFor(part.material);
        draws.push_back({model, part.mesh, material.get(), renderer.castShadows()});
    };
    // A model takes the place of the renderer's own mesh and gives one draw per part, each placed
    // relative to the object. Without one, a default part stands in, so both cases look up their
    // material the same way.
    if (const ModelRef& model = renderer.model()) {
        for (const ModelPart& part : model->parts) add(part, world * partMatrix(part));
    } else {
        ModelPart single;
        single.mesh = renderer.mesh();
        add(single, world);
    }
}

void SceneSnapshot::addLight(const Light& light, const glm::mat4& world) {
    const float intensity = light.effectiveIntensity();
    const glm::vec3 color = glm::vec3(light.color.r, light.color.g, light.color.b) * intensity;
    const glm::vec3 forward = forwardOf(world);
    if (light.type == LightType::Directional) {
        // A directional light has no position, range or cone, so it ends here.
        directionalLights.push_back({forward, color, light.castShadows});
        return;
    }
    // A spot angle of 60 gives cos(30), about 0.866. The clamp keeps the half angle below 90
    // degrees and the cosine above 0, while -2 lies below any real cosine, so no direction falls
    // outside a point light's cone.
    const float spotCos = light.type == LightType::Spot
                              ? std::cos(glm::radians(std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f))
                              : -2.0f;
    localLights.push_back({glm::vec3(world[3]), color, forward, std::max(light.range, 0.001f), spotCos});
}

}  // namespace engine
