// Vehicles kept across loads drive on in the new scene's world.
#include "VehicleFixture.h"

#include "engine/vehicle/WheelCollider.h"

#include <gtest/gtest.h>

using namespace vehicle_test;
using engine::SceneObject;

namespace {

// The ground of the next scene lies 2 m lower, so a wheel resting on it cannot be resting on the old one.
void lowGround(engine::Scene& s) {
    SceneObject& g = s.createObject("Ground");
    // The box is 1 high, so its top is at -2.5 + 0.5 = -2.
    g.transform().setPosition({0, -2.5f, 0});
    g.addComponent<engine::BoxCollider>().size = {400, 1, 400};
}

class KeptVehicle : public ::testing::TestWithParam<const char*> {};

TEST_P(KeptVehicle, LandsOnTheNewGroundAndDrivesOn) {
    const std::string name = GetParam();
    // The first builder runs in the constructor as build index 0; lowGround waits as index 1 until
    // loadNow(1).
    VehicleScene w(std::vector<VehicleScene::Build>{
        [name](engine::Scene& s) {
            flatGround(s);
            engine::VehicleFactory::spawn(s, definition(name), "Vehicle", {0, 1.6f, 0});
        },
        lowGround,
    });
    w.step(50);
    SceneObject& vehicle = w.find("/Vehicle");
    // The trailer is a root object of its own, so it has to be kept separately from the vehicle.
    // findPath gives null for a definition that has none, hence the checks.
    SceneObject* trailer = w.scene().findPath("/Vehicle Trailer");
    vehicle.keepAcrossLoads();
    if (trailer) trailer->keepAcrossLoads();
    w.engine.scenes().loadNow(1);
    w.step(100);

    auto& controller = part<engine::VehicleController>(vehicle);
    for (engine::WheelCollider* wheel : controller.wheels()) {
        EXPECT_TRUE(wheel->isGrounded());
        EXPECT_NEAR(wheel->contactPoint().y, -2.0f, 0.01f);
    }
    const glm::vec3 start = vehicle.transform().position();
    controller.throttle = 1.0f;
    w.step(250);  // 5 s: the trucks take 8-10 s to 50 km/h
    EXPECT_GT(vehicle.transform().position().z - start.z, 10.0f);
    if (trailer) {
        // A lost hitch would leave the trailer behind, since the vehicle has driven more than 10 m
        // by now.
        EXPECT_LT(glm::distance(trailer->transform().position(), vehicle.transform().position()), 12.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, KeptVehicle, ::testing::Values("truck", "trailerTruck"),
                         [](const auto& p) { return std::string(p.param); });

TEST(KeptJetSki, LeavesTheOldWaterBehind) {
    VehicleScene w(std::vector<VehicleScene::Build>{
        [](engine::Scene& s) {
            sea(s);
            engine::VehicleFactory::spawn(s, definition("jetSki"), "Vehicle", {0, 0.5f, 0});
        },
        lowGround,
    });
    w.step(100);
    SceneObject& ski = w.find("/Vehicle");
    // Without this, the check after the load would also pass for a ski that never touched the
    // water.
    ASSERT_TRUE(part<engine::VehicleController>(ski).inWater());
    ski.keepAcrossLoads();
    w.engine.scenes().loadNow(1);
    w.step(100);
    EXPECT_FALSE(part<engine::VehicleController>(ski).inWater());
    // The old waterline was at y = 0 and the new ground is at -2, so being below -1 means the ski
    // has dropped through where the water was.
    EXPECT_LT(ski.transform().position().y, -1.0f);
}

}  // namespace
