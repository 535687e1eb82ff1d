/*
 * Builds a fixed harbour out of scene objects that carry box or mesh colliders, placed by hand so
 * that their faces meet. Small helpers create, tag and place an object, then give it a collider.
 * The group objects sit unrotated at the origin, so their children's local positions can be read
 * as world positions.
 */
#include "engine/vehicle/HarbourWorld.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

namespace engine {

namespace {

SceneObject& place(Scene& s, const char* name, const char* tag, glm::vec3 position, SceneObject* parent = nullptr,
                   glm::vec3 euler = glm::vec3(0.0f)) {
    SceneObject& o = s.createObject(name, parent);
    o.setTag(tag);
    o.transform().setLocalPosition(position);
    o.transform().setLocalEulerAngles(euler);
    return o;
}

void box(SceneObject& o, glm::vec3 size, glm::vec3 center, bool trigger = false) {
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.center = center;
    c.isTrigger = trigger;
}

void mesh(SceneObject& o, MeshCollider::Primitive primitive, glm::vec3 size) {
    auto& c = o.addComponent<MeshCollider>();
    c.primitive = primitive;
    c.size = size;
}

}  // namespace

void buildHarbour(Scene& s) {
    // The quay is a 12 m deep block whose top is y = 0; the sea starts at its north edge, z = 100.
    box(place(s, "Ground", "Terren", {0, 0, -50}), {400, 12, 300}, {0, -6, 0});
    // The collider hangs below its object, putting the top of the seabed at y = -12, level with
    // the bottom of the quay block.
    box(place(s, "Seabed", "Seabed", {0, -12, 150}), {400, 1, 100}, {0, -0.5f, 0});
    // 11 m of water centred on -6.5 reaches from the seabed at -12 up to y = -1, so the surface
    // lies 1 m below the quay.
    box(place(s, "Water", "Water", {0, -6.5f, 150}), {400, 11, 100}, {0, 0, 0}, true);

    SceneObject& roads = place(s, "Roads", "", {0, 0, 0});
    // Roads lie 1 cm above the ground so the two surfaces don't coincide.
    mesh(place(s, "MainRoad", "Road", {0, 0.01f, -50}, &roads), MeshCollider::Primitive::Plane, {12, 0, 280});
    mesh(place(s, "CrossRoad", "Road", {0, 0.01f, -20}, &roads), MeshCollider::Primitive::Plane, {280, 0, 12});
    mesh(place(s, "QuayRoad", "Road", {0, 0.01f, 90}, &roads), MeshCollider::Primitive::Plane, {300, 0, 10});

    SceneObject& docks = place(s, "Docks", "", {0, 0, 0});
    // Spans y -2 to 0 and z 100 to 140: flush with the quay, starting at its edge, with its lower
    // half under water.
    box(place(s, "Dock1", "Dock", {-80, -1, 120}, &docks), {20, 2, 40}, {0, 0, 0});
    box(place(s, "Dock2", "Dock", {80, -1, 120}, &docks), {20, 2, 40}, {0, 0, 0});

    SceneObject& ramps = place(s, "Ramps", "", {0, 0, 0});
    mesh(place(s, "Ramp1", "Ramp", {30, 1, -60}, &ramps), MeshCollider::Primitive::Ramp, {8, 2, 12});
    mesh(place(s, "Ramp2", "Ramp", {-30, 1, -100}, &ramps, {0, 90, 0}), MeshCollider::Primitive::Ramp, {8, 2, 12});
    // The slipway runs from the quay down into the water.
    mesh(place(s, "SlipWay", "Ramp", {0, -3, 105}, &ramps, {0, 180, 0}), MeshCollider::Primitive::Ramp, {10, 6, 10});
}

}  // namespace engine
