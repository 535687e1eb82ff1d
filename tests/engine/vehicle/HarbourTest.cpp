// The harbour is content: content/scenes/Harbour.json, built through the scene loader as a session
// builds it, with vehicles placed on it in code.
#include "VehicleFixture.h"

#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

using namespace vehicle_test;
using engine::SceneObject;

namespace {

TEST(Harbour, GroundRoadsAndWaterBehave) {
    VehicleScene w([](engine::Scene& s) {
        harbour(s);
        SceneObject& crate = s.createObject("Crate");
        crate.transform().setPosition({0, 2, 150});  // over the open water
        crate.addComponent<engine::Rigidbody>();
        crate.addComponent<engine::SphereCollider>();
    });
    auto& world = w.scene().system<engine::PhysicsWorld>();
    const auto onRoad = world.raycast({0, 5, -50}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(onRoad.has_value());
    EXPECT_EQ(onRoad->collider->object().tag(), "Road");
    const auto onGrass = world.raycast({100, 5, -150}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(onGrass.has_value());
    EXPECT_EQ(onGrass->collider->object().tag(), "Terren");
    EXPECT_NEAR(onGrass->point.y, 0.0f, 1e-3f);
    w.step(100);
    bool inWater = false;
    for (const auto& o : world.overlaps())
        inWater |= o.volume->object().tag() == "Water" && o.other->object().name() == "Crate";
    EXPECT_TRUE(inWater);
}

TEST(Harbour, TruckDrivesDownTheMainRoad) {
    VehicleScene w([](engine::Scene& s) {
        harbour(s);
        engine::VehicleFactory::spawn(s, definition("truck"), "Vehicle", {0, 1.6f, -150});
    });
    w.step(50);
    auto& truck = part<engine::VehicleController>(w.find("/Vehicle"));
    truck.throttle = 1.0f;
    w.step(200);
    EXPECT_GT(w.find("/Vehicle").transform().position().z, -130.0f);
    EXPECT_NEAR(engine::math::deltaAngle(w.find("/Vehicle").transform().eulerAngles().z, 0.0f), 0.0f, 2.0f);
}

// The shipped jet ski's water tag and the harbour's water volume are both content; they must meet.
TEST(Harbour, JetSkiFloatsOnTheHarbourWaterAndRunsAhead) {
    VehicleScene w([](engine::Scene& s) {
        harbour(s);
        engine::VehicleFactory::spawn(s, definition("jetSki"), "Vehicle", {0, 0, 150});
    });
    w.step(200);
    SceneObject& ski = w.find("/Vehicle");
    ASSERT_TRUE(part<engine::VehicleController>(ski).inWater());
    EXPECT_NEAR(ski.transform().position().y, -1.0f, 0.6f) << "the water's top is at y = -1";
    part<engine::VehicleController>(ski).throttle = 1.0f;
    w.step(100);
    EXPECT_GT(ski.transform().position().z, 155.0f);
    EXPECT_NEAR(ski.transform().position().y, -1.0f, 0.6f);
}

}  // namespace
