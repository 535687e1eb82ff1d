/*
 * Builds the object that shows a wheel, as a child of the wheel's own object, and stores it in the
 * wheel's visual reference. It is either a copy of a given look or a tyre made of two cylinders;
 * both are modelled at radius 1 and then scaled to the wheel's radius. WheelCollider moves and
 * turns it afterwards.
 */
#include "engine/vehicle/WheelVisual.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/vehicle/WheelCollider.h"

namespace engine {

namespace {

constexpr const char* kName = "Visual";

MaterialRef plainMaterial(const char* name, const Color& color) {
    MaterialRef m = makeAsset<Material>(name);
    m->setColor(color);
    return m;
}

// Across the axle: the cylinder's length turned from Y onto X.
ModelPart acrossAxle(float diameter, float width, int material) {
    ModelPart p;
    p.mesh = PrimitiveMesh::Cylinder;
    p.rotation = {0.0f, 0.0f, 90.0f};
    // Y is the cylinder's length before the turn, so the width goes there, halved to fit a mesh
    // two units long: 0.6 gives 0.3.
    p.scale = {diameter, width * 0.5f, diameter};
    p.material = material;
    return p;
}

void drawPlainTyre(SceneObject& visual) {
    ModelRef tyre = makeAsset<Model>();
    tyre->name = "PlainTyre";
    // Diameter 2 is radius 1. The hub is 0.64 wide against the tyre's 0.6, so it stands out 0.02
    // on each side; the last argument is the index into setMaterials below.
    tyre->parts = {acrossAxle(2.0f, 0.6f, 0), acrossAxle(1.1f, 0.64f, 1)};
    auto& renderer = visual.addComponent<MeshRenderer>();
    renderer.setModel(tyre);
    renderer.setMaterials({plainMaterial("Tyre", {0.09f, 0.09f, 0.1f, 1.0f}),
                           plainMaterial("Hub", {0.62f, 0.63f, 0.65f, 1.0f})});
}

}  // namespace

SceneObject& WheelVisual::attach(WheelCollider& wheel, const SceneObject* look) {
    SceneObject& owner = wheel.object();
    SceneObject& visual = look ? owner.scene().instantiate(*look, &owner) : owner.createChild(kName);
    if (look) {
        visual.setName(kName);
        visual.transform().setLocalScale(look->transform().localScale() * wheel.radius);
        visual.setActive(true);
    } else {
        visual.transform().setLocalScale(glm::vec3(wheel.radius));
        drawPlainTyre(visual);
    }
    wheel.visual.reset(&visual);
    return visual;
}

}  // namespace engine
