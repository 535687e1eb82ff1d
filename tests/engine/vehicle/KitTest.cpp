/*
 * Tests the parts of the vehicle kit one at a time: resetting, floating, path following, follow
 * cameras, the minimap, wheel speed and type registration. Nearly all follow one pattern: a
 * callback builds the scene, the test finds objects by path, changes a component directly, steps
 * the scene and compares positions or states. Fifty steps make one second, so expected places
 * follow from speed times time. Where no step is run between a call and its check, the test
 * demands that the call takes effect at once.
 */
#include "VehicleFixture.h"

#include "engine/camera/SmoothFollow.h"
#include "engine/camera/VehicleCamera.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/MiniMapItem.h"
#include "engine/vehicle/PathFollower.h"
#include "engine/vehicle/VehicleTypes.h"
#include "engine/vehicle/WheelCollider.h"

#include <gtest/gtest.h>

using namespace vehicle_test;
using engine::SceneObject;

namespace {

struct ResetCase {
    const char* name;
    glm::vec3 euler;  // pitch, heading, roll
};

// The parameter is the attitude the vehicle is forced into before the reset.
class Reset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(Reset, ClearsRollKeepsPitchAndHeadingAndLiftsOneUnit) {
    VehicleScene w([](engine::Scene& s) {
        engine::VehicleFactory::spawn(s, definition("jeep"), "Vehicle", {5, 3, 7});
    });
    SceneObject& v = w.find("/Vehicle");
    v.transform().setEulerAngles(GetParam().euler);
    // A velocity that is not zero, so that the last check shows the reset clearing it.
    part<engine::Rigidbody>(v).setVelocity({3, -2, 1});
    const glm::vec3 before = v.transform().position();
    // No step is run before the checks, so gravity and contacts have no part in the result.
    part<engine::VehicleController>(v).resetVehicle();
    const glm::vec3 e = v.transform().eulerAngles();
    // Compared as an angle difference because the same pitch may be read back in another form: 350
    // and -10 must count as equal.
    EXPECT_NEAR(engine::math::deltaAngle(e.x, GetParam().euler.x), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::math::deltaAngle(e.y, GetParam().euler.y), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::math::deltaAngle(e.z, 0.0f), 0.0f, 1e-3f);
    // The lift goes along the world's Y. On its side the vehicle's own up axis is level, and a
    // lift along that would only shift it sideways.
    EXPECT_NEAR(glm::distance(v.transform().position(), before + glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(part<engine::Rigidbody>(v).velocity(), glm::vec3(0.0f));
}

// The pitches stay far from 90 degrees, where Euler angles stop being unique and could not be
// compared one by one. Upright has no roll to clear but must still be lifted.
INSTANTIATE_TEST_SUITE_P(Vehicles, Reset,
                         ::testing::Values(ResetCase{"OnItsSide", {0, 30, 90}},
                                           ResetCase{"OnItsSideNoseUp", {15, 200, 270}},
                                           ResetCase{"UpsideDown", {350, 45, 180}},
                                           ResetCase{"Upright", {0, 90, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ResetKinematic, KinematicVehicleIsLeftAlone) {
    VehicleScene w([](engine::Scene& s) {
        engine::VehicleFactory::spawn(s, definition("truck"), "Vehicle", {0, 3, 0});
    });
    SceneObject& v = w.find("/Vehicle");
    // Set after the spawn, and before the reset that must then do nothing. With no step run,
    // position and rotation can be compared exactly.
    part<engine::Rigidbody>(v).setKinematic(true);
    v.transform().setEulerAngles({0, 30, 90});
    const glm::quat rotation = v.transform().rotation();
    part<engine::VehicleController>(v).resetVehicle();
    EXPECT_EQ(v.transform().position(), glm::vec3(0, 3, 0));
    EXPECT_EQ(v.transform().rotation(), rotation);
}

TEST(Reset, LiftedVehicleDrivesOnAfterwards) {
    VehicleScene w = onFlatGround("jeep");
    w.step(30);
    SceneObject& v = w.find("/Vehicle");
    v.transform().setEulerAngles({0, 0, 90});
    part<engine::VehicleController>(v).resetVehicle();
    // 1.2 s for the vehicle to drop the lifted unit and come to rest. The roll check then shows
    // that it stayed upright, and the wheel check that it is back on the ground.
    w.step(60);
    EXPECT_NEAR(engine::math::deltaAngle(v.transform().eulerAngles().z, 0.0f), 0.0f, 2.0f);
    EXPECT_TRUE(part<engine::VehicleController>(v).wheels()[0]->isGrounded());
}

TEST(JetSki, FloatsOnWaterAndThrustMovesItForward) {
    VehicleScene w([](engine::Scene& s) {
        sea(s);
        engine::VehicleFactory::spawn(s, definition("jetSki"), "Vehicle", {0, 0.5f, 0});
    });
    // Four seconds for the bobbing after the drop to die down before the height is read.
    w.step(200);
    SceneObject& ski = w.find("/Vehicle");
    EXPECT_TRUE(part<engine::VehicleController>(ski).inWater());
    EXPECT_NEAR(ski.transform().position().y, 0.0f, 0.6f);
    // The throttle is set straight on the controller, with no input involved. Two seconds of it
    // must carry the ski over 5 m without lifting or sinking it by more than 0.6 m.
    part<engine::VehicleController>(ski).throttle = 1.0f;
    w.step(100);
    EXPECT_GT(ski.transform().position().z, 5.0f);
    EXPECT_NEAR(ski.transform().position().y, 0.0f, 0.6f);
}

struct WaterCase {
    const char* name;
    const char* volumeTag;
    // Written over the jet ski's own tag, so each case sets both sides of the comparison.
    const char* waterTag;  // the definition's
    bool floats;
};

class Buoyancy : public ::testing::TestWithParam<WaterCase> {};

// The jet ski floats only in volumes carrying its definition's water tag; an empty tag floats in
// nothing, not even in untagged volumes.
TEST_P(Buoyancy, OnlyVolumesWithTheDefinitionsWaterTagCarryIt) {
    const WaterCase c = GetParam();
    VehicleScene w([c](engine::Scene& s) {
        SceneObject& water = s.createObject("Sea");
        water.setTag(c.volumeTag);
        // With a height of 10 the volume's top is at y = 0, the level a floating ski is expected
        // to keep, and its bottom is at y = -10.
        water.transform().setPosition({0, -5, 0});
        auto& volume = water.addComponent<engine::BoxCollider>();
        volume.size = {200, 10, 200};
        volume.isTrigger = true;
        // A local copy, so the changed tag stays within this case.
        engine::VehicleDefinition ski = definition("jetSki");
        ski.waterTag = c.waterTag;
        engine::VehicleFactory::spawn(s, ski, "Vehicle", {0, 0.5f, 0});
    });
    w.step(200);
    SceneObject& ski = w.find("/Vehicle");
    EXPECT_EQ(part<engine::VehicleController>(ski).inWater(), c.floats);
    // There is no ground in this scene, so a ski that is not carried keeps falling; below -5 it is
    // past the middle of the volume.
    if (c.floats)
        EXPECT_NEAR(ski.transform().position().y, 0.0f, 0.6f);
    else
        EXPECT_LT(ski.transform().position().y, -5.0f) << "sinks through a volume that is not its water";
}

// The Lake pair shows that the tag is matched against the definition and not against a fixed name.
INSTANTIATE_TEST_SUITE_P(Vehicles, Buoyancy,
                         ::testing::Values(WaterCase{"ShippedTag", "Water", "Water", true},
                                           WaterCase{"OtherTagNamedInTheDefinition", "Lake", "Lake", true},
                                           WaterCase{"VolumeOfAnotherTag", "Water", "Lake", false},
                                           WaterCase{"UntaggedDefinition", "Water", "", false},
                                           WaterCase{"UntaggedDefinitionAndVolume", "", "", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Three waypoints 10 m apart along +X, followed at 5 m/s.
VehicleScene pathScene() {
    // The car gets no position, so it starts at the origin and its first leg is 10 m as well.
    // Looping is off here; tests that need it switch it on after the scene is built.
    return VehicleScene([](engine::Scene& s) {
        SceneObject& car = s.createObject("Car");
        auto& path = car.addComponent<engine::PathFollower>();
        path.points = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
        path.speed = 5.0f;
        path.loop = false;
    });
}

TEST(PathFollowerTest, PauseHoldsThePlaceAndResumeCarriesOnAlongThePath) {
    VehicleScene w = pathScene();
    SceneObject& car = w.find("/Car");
    auto& path = part<engine::PathFollower>(car);
    w.step(50);  // 1 s at 5 m/s
    const glm::vec3 held = car.transform().position();
    EXPECT_NEAR(held.x, 5.0f, 1e-3f);
    path.pause();
    w.step(300);
    // Exact equality: a paused follower must not creep at all in 6 s.
    EXPECT_EQ(car.transform().position(), held);
    path.resume();
    w.step(100);  // 2 s more: past the first waypoint, heading for the second
    // 5 + 10 = 15, between the points at 10 and 20. Indices count from zero, so the target is 1.
    EXPECT_NEAR(car.transform().position().x, held.x + 10.0f, 1e-3f);
    EXPECT_EQ(path.targetIndex(), 1);
    EXPECT_NEAR(car.transform().forward().x, 1.0f, 1e-4f);
    // Twelve seconds would cover 60 m where 15 are left, so this also shows that the car stops on
    // the last point and does not run past it.
    w.step(600);
    EXPECT_TRUE(path.finished());
    EXPECT_NEAR(car.transform().position().x, 30.0f, 1e-4f);
}

TEST(PathFollowerTest, LoopGoesBackToTheFirstWaypoint) {
    VehicleScene w = pathScene();
    auto& path = part<engine::PathFollower>(w.find("/Car"));
    path.loop = true;
    // The way back runs straight from 30 to 10, so after 40 m the car is halfway along that 20 m
    // leg with index 0 as its target.
    w.step(400);  // 8 s = 40 m: 10 + 10 + 10 + back toward the first
    EXPECT_FALSE(path.finished());
    EXPECT_EQ(path.targetIndex(), 0);
}

TEST(PathFollowerTest, TheEventWaypointRaisesItsBindingsOnEveryLap) {
    VehicleScene w = pathScene();
    SceneObject& car = w.find("/Car");
    auto& path = part<engine::PathFollower>(car);
    path.loop = true;
    // Counted from zero, so this is the point at x = 20.
    path.eventWaypoint = 1;
    // The stop point of a traffic car: the binding pauses the follower on the waypoint.
    engine::Binding stop;
    // The operation is given by name, and it is the name registered for PathFollower. The target
    // is the follower itself, so the event stops the car that raised it.
    stop.target.reset(&path);
    stop.operation = "pause";
    path.onWaypoint = {stop};
    w.step(300);  // 6 s would be 30 m; it stops at 20 m
    EXPECT_TRUE(path.paused);
    EXPECT_NEAR(car.transform().position().x, 20.0f, 1e-4f);
    // The target has already moved on to the next point when the car stands still. Otherwise
    // resuming would reach the same waypoint again and pause at once.
    EXPECT_EQ(path.targetIndex(), 2);
    path.resume();
    w.step(50);
    EXPECT_NEAR(car.transform().position().x, 25.0f, 1e-3f);
    EXPECT_FALSE(path.paused) << "passing other waypoints raises nothing";
    // 60 m of travel are on offer, but the way to x = 20 is 5 + 20 + 10 = 35 m, so the rest shows
    // that the second pause holds too.
    w.step(50 * 12);  // on to 30, back to 10, and to 20 again
    EXPECT_TRUE(path.paused);
    EXPECT_NEAR(car.transform().position().x, 20.0f, 1e-4f);
}

TEST(Cameras, FollowCamerasSettleBehindAndAboveTheirTarget) {
    VehicleScene w([](engine::Scene& s) {
        SceneObject& target = s.createObject("Target");
        target.transform().setPosition({10, 0, 10});
        // At heading 90 behind is toward -X, so 6 m back and 2 m up from (10, 0, 10) is (4, 2,
        // 10), the place checked for both cameras.
        target.transform().setEulerAngles({0, 90, 0});  // facing +X
        auto& cam = s.createObject("DriveCam").addComponent<engine::VehicleCamera>();
        cam.target.reset(&target);
        cam.distance = 6.0f;
        cam.height = 2.0f;
        auto& ship = s.createObject("ShipCam").addComponent<engine::SmoothFollow>();
        ship.target.reset(&target);
        ship.distance = 6.0f;
        ship.height = 2.0f;
    });
    w.step(600);
    for (const char* path : {"/DriveCam", "/ShipCam"}) {
        const engine::Transform& t = w.find(path).transform();
        EXPECT_NEAR(glm::distance(t.position(), glm::vec3(4, 2, 10)), 0.0f, 0.05f) << path;
        EXPECT_GT(t.forward().x, 0.9f) << path;
    }
    // Switching the target swings the camera over smoothly, not at once.
    SceneObject& other = w.scene().createObject("Other");
    // This object is not turned and faces +Z, so the place behind it is (-50, 2, -6).
    other.transform().setPosition({-50, 0, 0});
    auto& cam = part<engine::VehicleCamera>(w.find("/DriveCam"));
    cam.follow(&other);
    w.step();
    EXPECT_GT(glm::distance(w.find("/DriveCam").transform().position(), glm::vec3(-50, 2, -6)), 1.0f);
    // Unlike follow(), this must put the camera in place without a step; the check comes straight
    // after it.
    cam.snap();
    EXPECT_NEAR(glm::distance(w.find("/DriveCam").transform().position(), glm::vec3(-50, 2, -6)), 0.0f,
                1e-3f);
}

TEST(MiniMapTest, MarkersListRemoveAtOnceAndPlaceRelativeToTheTarget) {
    VehicleScene w([](engine::Scene& s) {
        SceneObject& player = s.createObject("Player");
        player.transform().setPosition({100, 0, 100});
        player.transform().setEulerAngles({0, 90, 0});
        auto& map = s.createObject("Map").addComponent<engine::MiniMap>();
        map.target.reset(&player);
        // Map positions are fractions of the range, so markers 25 m away lie at 0.5.
        map.range = 50.0f;
        for (const auto& [name, x, z] :
             {std::tuple{"Ring", 100.0f, 125.0f}, std::tuple{"Zone", 125.0f, 100.0f}}) {
            SceneObject& o = s.createObject(name);
            o.transform().setPosition({x, 0, z});
            o.addComponent<engine::MiniMapItem>();
        }
    });
    auto& map = part<engine::MiniMap>(w.find("/Map"));
    ASSERT_EQ(map.items().size(), 2u);
    // The player faces +X, so the zone to its east is straight ahead and the ring to its north on the left.
    const glm::vec2 zone = map.mapPosition(w.find("/Zone").transform().position());
    // The ring is 25 m toward +Z. For a player facing +X that is to the left, which gives a
    // negative x on the map.
    const glm::vec2 ring = map.mapPosition(w.find("/Ring").transform().position());
    EXPECT_NEAR(zone.x, 0.0f, 1e-4f);
    EXPECT_NEAR(zone.y, 0.5f, 1e-4f);
    EXPECT_NEAR(ring.x, -0.5f, 1e-4f);
    // The marker must leave the list during the call itself, so the count is checked before any
    // step.
    part<engine::MiniMapItem>(w.find("/Ring")).removeItem();
    ASSERT_EQ(map.items().size(), 1u);
    EXPECT_EQ(&map.items()[0]->object(), &w.find("/Zone"));
    // Deactivating the object is enough to take its marker off the map; the item need not be
    // removed.
    w.find("/Zone").setActive(false);
    EXPECT_TRUE(map.items().empty());
    // The component itself is only expected to be gone after a step, unlike its entry in the list.
    w.step();
    EXPECT_EQ(w.find("/Ring").getComponent<engine::MiniMapItem>(), nullptr);
}

// The player's arrow: always up on a map that turns with the player, the player's own heading on
// a north-up map (+X, east, to the right).
TEST(MiniMapTest, TheTargetsArrowTurnsWithTheVehicle) {
    struct Case {
        float heading;
        bool rotate;
        glm::vec2 arrow;
    };
    // On a north-up map the arrow is (sin, cos) of the heading: 90 gives (1, 0) and -90 gives (-1,
    // 0). On a turning map even 200 gives (0, 1).
    for (const Case& c : {Case{0, false, {0, 1}}, Case{90, false, {1, 0}}, Case{180, false, {0, -1}},
                          Case{-90, false, {-1, 0}}, Case{90, true, {0, 1}}, Case{200, true, {0, 1}}}) {
        SCOPED_TRACE(testing::Message()
                     << "heading " << c.heading << (c.rotate ? ", turning map" : ", north up"));
        VehicleScene w([&c](engine::Scene& s) {
            SceneObject& player = s.createObject("Player");
            player.transform().setPosition({30, 0, -40});
            player.transform().setEulerAngles({0, c.heading, 0});
            auto& map = s.createObject("Map").addComponent<engine::MiniMap>();
            map.target.reset(&player);
            map.rotateWithTarget = c.rotate;
        });
        const std::optional<glm::vec2> arrow = part<engine::MiniMap>(w.find("/Map")).targetHeading();
        // Stops here if there is no heading, since reading an empty optional is undefined.
        ASSERT_TRUE(arrow.has_value());
        EXPECT_NEAR(arrow->x, c.arrow.x, 1e-4f);
        EXPECT_NEAR(arrow->y, c.arrow.y, 1e-4f);
    }
    // A map without a target has no heading to show, and must say so with an empty result, not a
    // default direction.
    VehicleScene alone([](engine::Scene& s) { s.createObject("Map").addComponent<engine::MiniMap>(); });
    EXPECT_FALSE(part<engine::MiniMap>(alone.find("/Map")).targetHeading().has_value());
}

TEST(WheelColliderTest, WheelWithoutAControllerReportsTheRateItsMotionImplies) {
    VehicleScene w([](engine::Scene& s) {
        SceneObject& car = s.createObject("Car");
        auto& path = car.addComponent<engine::PathFollower>();
        // A point so far off that the car is still on its first straight leg, at constant speed,
        // when the wheel is read.
        path.points = {{0, 0, 1000}};
        path.speed = 10.0f;
        SceneObject& wheel = car.createChild("Wheel");
        wheel.addComponent<engine::WheelCollider>().radius = 0.5f;
    });
    w.step(20);
    // Speed over circumference gives turns per second: 10 / 3.14 is about 3.18, and times 60 that
    // is about 191 rpm.
    const float expected = 10.0f / (2.0f * 3.14159265f * 0.5f) * 60.0f;
    EXPECT_NEAR(part<engine::WheelCollider>(w.find("/Car/Wheel")).rpm(), expected, 1.0f);
    part<engine::PathFollower>(w.find("/Car")).pause();
    // The rate must follow the actual motion: a few steps after the car is paused it has to be
    // zero again, with no slow run-down.
    w.step(3);
    EXPECT_NEAR(part<engine::WheelCollider>(w.find("/Car/Wheel")).rpm(), 0.0f, 1e-3f);
}

TEST(VehicleTypes, RegistersTheKitByName) {
    // A new, separate registry, so that a name found below can only come from the registration
    // being tested.
    engine::TypeRegistry registry;
    engine::registerVehicleTypes(registry);
    for (const char* name :
         {"VehicleController", "WheelCollider", "VehicleCamera", "SmoothFollow", "SkidMarks", "PathFollower",
          "MiniMap", "MiniMapItem", "VehicleData", "WheelData"})
        EXPECT_NE(registry.find(name), nullptr) << name;
    EXPECT_NE(registry.find("VehicleController")->findOperation("resetVehicle"), nullptr);
    EXPECT_NE(registry.find("PathFollower")->findOperation("pause"), nullptr);
    EXPECT_NE(registry.find("MiniMapItem")->findOperation("removeItem"), nullptr);
    EXPECT_NE(registry.find("VehicleCamera")->findField("distance"), nullptr);
}

}  // namespace
