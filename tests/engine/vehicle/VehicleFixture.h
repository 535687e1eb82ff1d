#pragma once

#include "../physics/PhysicsFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDefinitions.h"
#include "engine/vehicle/VehicleFactory.h"


namespace vehicle_test {

// The same fixture as the physics tests': scenes built in code, a frame is one 0.02 s step.
using VehicleScene = physics_test::PhysicsScene;
using physics_test::part;

inline void flatGround(engine::Scene& s) {
    engine::SceneObject& g = s.createObject("Ground");
    g.setTag("Terren");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<engine::BoxCollider>().size = {2000, 1, 2000};
}

// A water volume tagged "Water" with its top at y = 0.
inline void sea(engine::Scene& s) {
    engine::SceneObject& water = s.createObject("Sea");
    water.setTag("Water");
    water.transform().setPosition({0, -5, 0});
    auto& volume = water.addComponent<engine::BoxCollider>();
    volume.size = {200, 10, 200};
    volume.isTrigger = true;
}

// A scene with flat ground and one vehicle of the named definition at the origin.
inline VehicleScene onFlatGround(const char* definition, float heading = 0.0f) {
    return VehicleScene([definition, heading](engine::Scene& s) {
        flatGround(s);
        engine::VehicleFactory::spawn(s, *engine::VehicleDefinitions::find(definition), "Vehicle", {0, 1.6f, 0}, heading);
    });
}

}  // namespace vehicle_test
