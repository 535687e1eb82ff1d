/*
 * Drives vehicles in small simulated scenes and checks how they move, rest, steer, tow and come
 * apart. Each test builds its own VehicleScene, either through onFlatGround or with a function
 * that lays the ground and spawns a vehicle, so no state passes between tests. The usual order is
 * to step until the vehicle has settled, set inputs on its controller, step again and then compare
 * position, speed or wheels. A step is 0.02 s, so 50 steps make one second, and limits are loose
 * where only the direction or rough size of a motion matters.
 */
#include "VehicleFixture.h"

#include "engine/physics/MeshCollider.h"
#include "engine/vehicle/SkidMarks.h"
#include "engine/vehicle/WheelCollider.h"

#include <gtest/gtest.h>

using namespace vehicle_test;

namespace {

TEST(Driving, TruckAcceleratesUnderThrottleWheelsTurnForwardAndBrakesStopIt) {
    VehicleScene w = onFlatGround("truck");
    w.step(50);
    engine::VehicleController& truck = controllerOf(w);
    // Taken as a copy after the truck has settled, so the distance below leaves out the drop from
    // its spawn height.
    const glm::vec3 start = w.find("/Vehicle").transform().position();
    EXPECT_NEAR(truck.forwardSpeed(), 0.0f, 0.05f);
    ASSERT_EQ(truck.wheels().size(), 4u);
    for (engine::WheelCollider* wheel : truck.wheels()) EXPECT_TRUE(wheel->isGrounded());

    truck.throttle = 1.0f;
    w.step(200);  // 4 s: a truck takes about 8 s to 50 km/h
    const glm::vec3 moved = w.find("/Vehicle").transform().position();
    EXPECT_GT(truck.forwardSpeed(), 5.0f);
    EXPECT_GT(moved.z - start.z, 10.0f);
    EXPECT_NEAR(moved.x, start.x, 0.5f);
    for (engine::WheelCollider* wheel : truck.wheels()) EXPECT_GT(wheel->rpm(), 10.0f);

    // The throttle is released before braking, so the engine does not work against the brakes
    // during the 5 s allowed for stopping.
    truck.throttle = 0.0f;
    truck.brake = 1.0f;
    w.step(250);
    EXPECT_NEAR(truck.forwardSpeed(), 0.0f, 0.1f);
    for (engine::WheelCollider* wheel : truck.wheels()) EXPECT_NEAR(wheel->rpm(), 0.0f, 2.0f);
}

// A vehicle held kinematic (as a level holds it through its intro) and then released must still
// answer the throttle after standing long enough for the physics to put a resting body to sleep.
TEST(Driving, AReleasedVehicleStillDrivesAfterStandingStill) {
    VehicleScene w = onFlatGround("truck");
    auto& body = part<engine::Rigidbody>(w.find("/Vehicle"));
    // Set before the first step, so the truck hangs at its spawn height for half a second and
    // drops onto its wheels only after the release.
    body.isKinematic = true;
    w.step(25);
    body.isKinematic = false;
    w.step(400);  // 8 s at rest
    engine::VehicleController& truck = controllerOf(w);
    const glm::vec3 start = w.find("/Vehicle").transform().position();
    // Changing the input is all the test does here. The controller itself has to get a sleeping
    // body moving again.
    truck.throttle = 1.0f;
    w.step(100);
    EXPECT_GT(w.find("/Vehicle").transform().position().z - start.z, 3.0f);
}

struct GroundCase {
    const char* name;
    std::function<void(engine::Scene&)> build;  // ground with its top at y = 0 around the origin
};

class RideHeight : public ::testing::TestWithParam<GroundCase> {};

// Wheels rest on the ground's surface whatever it is made of; rays that lost precision with the
// size of a box used to float them.
TEST_P(RideHeight, TruckRestsOnTheSurfaceAtTheSameHeightOnAnyGround) {
    // GetParam is a static member, so the lambda can call it without capturing anything.
    VehicleScene w([](engine::Scene& s) {
        GetParam().build(s);
        // Off the centre but well inside the smallest ground, which reaches 8 units each way from
        // the origin.
        engine::VehicleFactory::spawn(s, definition("truck"), "Vehicle", {1.3f, 1.6f, 2.9f});
    });
    w.step(150);
    for (engine::WheelCollider* wheel : controllerOf(w).wheels()) {
        EXPECT_TRUE(wheel->isGrounded());
        EXPECT_NEAR(wheel->contactPoint().y, 0.0f, 1e-3f);
        EXPECT_NEAR(wheel->contactNormal().y, 1.0f, 1e-5f);
    }
    // The resting height of the truck on a small box.
    EXPECT_NEAR(w.find("/Vehicle").transform().position().y, 1.3682f, 1e-3f);
}

// The height is that of the object's origin, not of the surface. A box 1 unit high must sit at
// -0.5 to have its top at 0, while a flat plane sits at 0 itself.
engine::SceneObject& groundObject(engine::Scene& s, float y) {
    engine::SceneObject& g = s.createObject("Ground");
    g.transform().setPosition({0, y, 0});
    return g;
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, RideHeight,
    ::testing::Values(
        GroundCase{"SmallBox",
                   [](engine::Scene& s) {
                       groundObject(s, -0.5f).addComponent<engine::BoxCollider>().size = {16, 1, 16};
                   }},
        GroundCase{"LongBox",
                   [](engine::Scene& s) {
                       groundObject(s, -0.5f).addComponent<engine::BoxCollider>().size = {4000, 1, 4000};
                   }},
        GroundCase{"ScaledBox",
                   [](engine::Scene& s) {
                       engine::SceneObject& g = groundObject(s, -2.0f);
                       // The size comes from the scale alone, with the collider left at its
                       // default of one unit: a height of 4 centred on -2 puts the top at 0.
                       g.transform().setLocalScale({1000, 4, 1000});
                       g.addComponent<engine::BoxCollider>();
                   }},
        GroundCase{"MeshPlane",
                   [](engine::Scene& s) {
                       auto& m = groundObject(s, 0.0f).addComponent<engine::MeshCollider>();
                       m.primitive = engine::MeshCollider::Primitive::Plane;
                       m.size = {2000, 0, 2000};
                   }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Driving, ReverseThrottleBacksUp) {
    VehicleScene w = onFlatGround("jeep");
    w.step(50);
    controllerOf(w).throttle = -1.0f;
    w.step(100);
    EXPECT_LT(controllerOf(w).forwardSpeed(), -1.0f);
    // The wheel speed carries a sign, so rolling backwards must read below zero and not just as a
    // positive speed.
    EXPECT_LT(controllerOf(w).wheels()[0]->rpm(), 0.0f);
}

struct TurnCase {
    const char* definition;
    float steering;
};

class Steering : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Steering, PositiveSteeringTurnsTowardPlusX) {
    VehicleScene w = onFlatGround(GetParam().definition);
    w.step(50);
    engine::VehicleController& v = controllerOf(w);
    v.throttle = 0.6f;
    v.steering = GetParam().steering;
    // Well before a quarter turn, so the sign of x still says which way it went.
    w.step(110);
    const engine::Transform& t = w.find("/Vehicle").transform();
    // Folds both directions into one check: with steering -1, an x of -0.5 becomes 0.5 and passes
    // the same limit as a right turn.
    const float side = GetParam().steering > 0.0f ? 1.0f : -1.0f;
    EXPECT_GT(side * t.position().x, 0.3f);
    EXPECT_GT(side * t.forward().x, 0.1f);
    // Still facing partly along +z, which confirms that the turn has stayed under a quarter.
    EXPECT_GT(t.forward().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, Steering,
                         ::testing::Values(TurnCase{"truck", 1.0f}, TurnCase{"truck", -1.0f},
                                           TurnCase{"jeep", 1.0f}, TurnCase{"hummer", -1.0f},
                                           TurnCase{"tank", 1.0f}, TurnCase{"tankTruck", 1.0f}),
                         [](const auto& p) {
                             // The side is part of the name because truck is listed twice and test
                             // names must be unique: truckRight and truckLeft.
                             return std::string(p.param.definition) +
                                    (p.param.steering > 0 ? "Right" : "Left");
                         });

TEST(Driving, TrailerTruckPullsItsTrailer) {
    VehicleScene w([](engine::Scene& s) {
        flatGround(s);
        engine::VehicleFactory::spawn(s, definition("trailerTruck"), "Vehicle", {0, 1.6f, 0});
    });
    w.step(50);
    // The factory puts the trailer in the scene as an object of its own at the root, named after
    // the vehicle with " Trailer" added.
    engine::SceneObject& trailer = w.find("/Vehicle Trailer");
    const glm::vec3 start = trailer.transform().position();
    controllerOf(w).throttle = 1.0f;
    w.step(200);
    EXPECT_GT(trailer.transform().position().z - start.z, 8.0f);
    // Moving forward is not enough; the trailer must also stay near the truck, which a parted
    // hitch would not ensure.
    EXPECT_LT(glm::distance(trailer.transform().position(), w.find("/Vehicle").transform().position()),
              12.0f);
}

TEST(SkidMarksTest, HardTurnAtSpeedLeavesMarksUnlessDisabled) {
    for (bool enabled : {true, false}) {
        VehicleScene w([enabled](engine::Scene& s) {
            flatGround(s);
            // The component is present in both passes and only switched off in the second, so the
            // same drive must then leave no marks.
            s.createObject("Skids").addComponent<engine::SkidMarks>().setEnabled(enabled);
            engine::VehicleFactory::spawn(s, definition("jeep"), "Vehicle", {0, 1.6f, 0});
        });
        w.step(50);
        engine::VehicleController& v = controllerOf(w);
        v.throttle = 1.0f;
        w.step(250);  // about 50 km/h: the jeep takes some 4 s
        // Steering and handbrake come on only once the jeep is fast, since the marks are expected
        // from tyres sliding sideways at speed.
        v.steering = 1.0f;
        v.handbrake = 1.0f;
        w.step(100);
        const auto& marks = part<engine::SkidMarks>(w.find("/Skids")).segments();
        if (enabled)
            EXPECT_GT(marks.size(), 5u);
        else
            EXPECT_TRUE(marks.empty());
    }
}

}  // namespace

namespace {

struct TeardownCase {
    const char* name;
    std::function<void(VehicleScene&)> remove;
};

class VehicleTeardown : public ::testing::TestWithParam<TeardownCase> {};

// Mostly proves that stepping goes on without a crash once bodies, joints or controllers have
// gone. The controller is fetched only for the one assignment, so no reference to a removed part
// is used afterwards.
TEST_P(VehicleTeardown, WorldKeepsSteppingAfterPartsOfAVehicleGo) {
    VehicleScene w([](engine::Scene& s) {
        flatGround(s);
        engine::VehicleFactory::spawn(s, definition("trailerTruck"), "Vehicle", {0, 1.6f, 0});
    });
    w.step(30);
    // Throttle is on when the part goes, so the removal hits a vehicle that is being driven and
    // not one at rest.
    part<engine::VehicleController>(w.find("/Vehicle")).throttle = 1.0f;
    GetParam().remove(w);
    w.step(60);
    // Whatever is left still falls or drives under the world's rules.
    if (auto* trailer = w.scene().findPath("/Vehicle Trailer")) {
        // Only an upper limit: it catches a trailer thrown into the air, and lets it roll, stand
        // or fall. The trailer may also be missing, as one case destroys it.
        EXPECT_LT(trailer->transform().position().y, 5.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, VehicleTeardown,
    ::testing::Values(
        TeardownCase{"VehicleDestroyed", [](VehicleScene& w) { w.find("/Vehicle").destroy(); }},
        TeardownCase{"BodyDestroyed",
                     [](VehicleScene& w) { part<engine::Rigidbody>(w.find("/Vehicle")).destroy(); }},
        TeardownCase{"TrailerDestroyed", [](VehicleScene& w) { w.find("/Vehicle Trailer").destroy(); }},
        TeardownCase{"ControllerDestroyed",
                     [](VehicleScene& w) { part<engine::VehicleController>(w.find("/Vehicle")).destroy(); }},
        TeardownCase{"BodyDisabledAndBack",
                     [](VehicleScene& w) {
                         auto& body = part<engine::Rigidbody>(w.find("/Vehicle"));
                         body.setEnabled(false);
                         // Steps are run while the body is off, so the controller has to cope with
                         // a disabled body before it comes back.
                         w.step(2);
                         body.setEnabled(true);
                     }},
        TeardownCase{"SceneReloaded", [](VehicleScene& w) { w.engine.scenes().load(0); }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
