/*
 * Starts a small test level as each kind of vehicle and checks which vehicle is active, where it
 * stands and what the camera, the respawn point and the controller refer to. Each test builds its
 * own rig, sets the level's fields before the start where they matter, then starts it and reads
 * the scene back by path. The later tests call the mid-level switches directly on a running level.
 * The active vehicle number lives in GameConstants and not in the rig, so its value has to be read
 * before a switch overwrites it.
 */
#include "LevelRig.h"

#include "engine/camera/VehicleCamera.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

using levels_test::LevelRig;
using levels_test::part;

namespace {

// Compares world position and Euler angles one component at a time, so a failure names the axis
// that differs. Angles are compared as plain numbers: 0 and 360 would count as different although
// they are the same rotation. Their tolerance is ten times looser than that of the positions.
void expectSamePose(const engine::SceneObject& a, const engine::SceneObject& b) {
    const glm::vec3 pa = a.transform().position(), pb = b.transform().position();
    const glm::vec3 ea = a.transform().eulerAngles(), eb = b.transform().eulerAngles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(pa[i], pb[i], 1e-4) << a.path() << " position " << i;
        EXPECT_NEAR(ea[i], eb[i], 1e-3) << a.path() << " angle " << i;
    }
}

// One level type and the index of the vehicle it must bring up. The stream operator below lets a
// failing case print as words.
struct Dispatch {
    LevelType type;
    int vehicleNo;
};

std::ostream& operator<<(std::ostream& os, const Dispatch& d) {
    return os << "type " << static_cast<int>(d.type) << " -> vehicle " << d.vehicleNo;
}

class ActualSceneDispatch : public ::testing::TestWithParam<Dispatch> {};

// The cut-scene delay is set to zero before the start, so a single frame is enough for all six
// types, including the one that is set up a frame late.
TEST_P(ActualSceneDispatch, SetsUpTheVehicleOfTheLevelType) {
    LevelRig rig;
    rig.level().leveltype = GetParam().type;
    rig.level().cutSceneDelay = 0.0f;
    rig.start();
    rig.frames(1);  // the jetski setup waits for the next frame
    EXPECT_EQ(GameConstants::vehicleNo, GetParam().vehicleNo);
    // Going through all seven indices also proves that no second vehicle stays active. For a ship,
    // 5 must be on and 0 to 4 and 6 off.
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(rig.vehicle(n).activeSelf(), n == GetParam().vehicleNo) << "vehicle " << n;
}

INSTANTIATE_TEST_SUITE_P(LevelTypes, ActualSceneDispatch,
                         ::testing::Values(Dispatch{LevelType::Car, 1}, Dispatch{LevelType::bus, 0},
                                           Dispatch{LevelType::ship, 5}, Dispatch{LevelType::truck, 2},
                                           Dispatch{LevelType::hummer, 6}, Dispatch{LevelType::jetski, 3}));

// A graphics memory size and the far clip distance expected from it.
struct FarClip {
    int megabytes;
    float farClip;  // the scene sets 1000
};

std::ostream& operator<<(std::ostream& os, const FarClip& f) {
    return os << f.megabytes << " MB";
}

class FarClipRule : public ::testing::TestWithParam<FarClip> {};

// The memory size has to be set before the start, since the level's setup is what is under test.
// Three seconds are then run for both types, and the distance is read from the same camera
// component that was looked up before the start.
TEST_P(FarClipRule, FollowsTheGraphicsMemoryAtOnceAndAfterTheIntroView) {
    for (LevelType type : {LevelType::bus, LevelType::Car}) {
        LevelRig rig;
        rig.setGraphicsMemory(GetParam().megabytes);
        rig.level().leveltype = type;
        const auto& camera = part<engine::Camera>(rig.at("/DriveCam/Rig/View"));
        rig.start();
        rig.runUntil(3.0);
        EXPECT_EQ(camera.farClipPlane, GetParam().farClip)
            << GetParam().megabytes << " MB, type " << int(type);
    }
}

// Three neighbouring sizes pin the edges of the rule: 256 gives 250, 258 gives 500, and exactly
// 257 leaves the scene's own 1000 in place.
INSTANTIATE_TEST_SUITE_P(Memory, FarClipRule,
                         ::testing::Values(FarClip{256, 250.0f}, FarClip{257, 1000.0f},
                                           FarClip{258, 500.0f}));

// Vehicle 0 and the respawn point must both take the spawn's pose, so a respawn before any switch
// returns to the start of the level.
TEST(LevelSetup, TruckActivePlacesTheTruckAndTheRespawnPointAtTheSpawn) {
    LevelRig rig;
    rig.startAs(LevelType::bus);
    expectSamePose(rig.vehicle(0), rig.at("/Spawn"));
    expectSamePose(rig.at("/Respawn"), rig.at("/Spawn"));
    EXPECT_EQ(part<engine::VehicleCamera>(rig.at("/DriveCam")).target.get(), &rig.vehicle(0));
    EXPECT_EQ(rig.controller().Vehicle.get(), &rig.vehicle(0));
}

// Both modes use vehicle slot 5 but show a different hull inside it: mode 0 the cargo ship, mode 1
// the ferry. The mode is therefore set before the level starts.
TEST(LevelSetup, ShipLevelActivatesTheShipOfTheModeAndLeavesTheRespawnPoint) {
    for (int mode : {0, 1}) {
        LevelRig rig;
        GameConstants::ModeId = mode;
        rig.level().leveltype = LevelType::ship;
        // Kept as a copy from before the start, so the later comparison would notice if the setup
        // moved the respawn point.
        const glm::vec3 respawn = rig.at("/Respawn").transform().position();
        rig.start();
        EXPECT_EQ(rig.shown("/Vehicles/Vehicle5/CargoShip"), mode == 0) << "mode " << mode;
        EXPECT_EQ(rig.shown("/Vehicles/Vehicle5/Ferry"), mode == 1) << "mode " << mode;
        expectSamePose(rig.vehicle(5), rig.at("/Spawn"));
        EXPECT_EQ(rig.at("/Respawn").transform().position(), respawn);
        EXPECT_EQ(rig.controller().Vehicle.get(), nullptr) << "the controller reads the ship itself";
        EXPECT_FALSE(rig.shown("/UI/Drivecontrol"));
    }
}

// The expected pose after the button is pressed, for one kind of body.
struct Reset {
    bool kinematic;
    glm::vec3 position;  // after the reset, from (3, 2, -4) turned (10, 45, 90)
    glm::vec3 angles;
};

std::ostream& operator<<(std::ostream& os, const Reset& r) {
    return os << (r.kinematic ? "kinematic" : "dynamic");
}

class ResetButton : public ::testing::TestWithParam<Reset> {};

// The truck is put at a known tilted pose and the button is clicked. No frame runs between the
// click and the checks, so physics cannot move the truck and the numbers are the button's work
// alone.
TEST_P(ResetButton, ClearsTheRollAndLiftsADynamicVehicleOnly) {
    LevelRig rig;
    rig.startAs(LevelType::bus);
    rig.frames(2);
    // Set after the start and two frames, so the press finds this value whatever the setup chose.
    part<engine::Rigidbody>(rig.vehicle(0)).isKinematic = GetParam().kinematic;
    engine::Transform& truck = rig.vehicle(0).transform();
    truck.setPosition({3.0f, 2.0f, -4.0f});
    truck.setEulerAngles({10.0f, 45.0f, 90.0f});
    ASSERT_TRUE(part<engine::Button>(rig.at("/UI/ResetButton")).click());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(truck.position()[i], GetParam().position[i], 1e-4) << "position " << i;
        EXPECT_NEAR(truck.eulerAngles()[i], GetParam().angles[i], 1e-3) << "angle " << i;
    }
}

// The dynamic body goes from height 2 to 3 and its roll from 90 to 0, while pitch 10 and yaw 45
// stay. The kinematic body keeps its whole pose.
INSTANTIATE_TEST_SUITE_P(Bodies, ResetButton,
                         ::testing::Values(Reset{false, {3.0f, 3.0f, -4.0f}, {10.0f, 45.0f, 0.0f}},
                                           Reset{true, {3.0f, 2.0f, -4.0f}, {10.0f, 45.0f, 90.0f}}));

TEST(LevelSetup, SetVehicleNamesTheVehicleOfTheCurrentNumber) {
    LevelRig rig;
    rig.startAs(LevelType::truck);
    EXPECT_EQ(rig.level().SetVehicle(), &rig.vehicle(2));
}

// Cars, buses and hummers start as vehicles 1, 0 and 6, so the switch must hide the one in use and
// not a fixed index.
TEST(LevelSetup, TrailerTruckHidesWhateverWasDrivenAndTakesOverAtTheSecondSpawn) {
    for (LevelType type : {LevelType::Car, LevelType::bus, LevelType::hummer}) {
        LevelRig rig;
        rig.level().leveltype = type;
        rig.start();
        // Read before the switch, which sets the number to 2. Read afterwards, it would point at
        // the truck that has just been shown.
        const int first = GameConstants::vehicleNo;
        rig.level().TrailerTruck();
        EXPECT_FALSE(rig.vehicle(first).activeSelf()) << "vehicle " << first;
        EXPECT_TRUE(rig.vehicle(2).activeSelf());
        EXPECT_EQ(GameConstants::vehicleNo, 2);
        expectSamePose(rig.vehicle(2), rig.at("/TrailerSpawn"));
        expectSamePose(rig.at("/Respawn"), rig.at("/TrailerSpawn"));
        EXPECT_EQ(part<engine::VehicleCamera>(rig.at("/DriveCam")).target.get(), &rig.vehicle(2));
        EXPECT_EQ(rig.controller().Vehicle.get(), &rig.vehicle(2));
    }
}

// The car level starts with the drive camera hidden. That is asserted first, so seeing it
// afterwards proves that the switch brought it.
TEST(LevelSetup, TankTruckInTheMiddleMakesItDrivableAndBringsTheDriveCamera) {
    LevelRig rig;
    rig.startAs(LevelType::Car);
    ASSERT_FALSE(rig.shown("/DriveCam"));
    rig.level().TankTruckActiveMiddle();
    EXPECT_FALSE(rig.vehicle(1).activeSelf());
    EXPECT_EQ(GameConstants::vehicleNo, 4);
    EXPECT_FALSE(part<engine::Rigidbody>(rig.vehicle(4)).isKinematic);
    EXPECT_TRUE(rig.shown("/DriveCam"));
    EXPECT_EQ(part<engine::VehicleCamera>(rig.at("/DriveCam")).target.get(), &rig.vehicle(4));
    expectSamePose(rig.at("/Respawn"), rig.at("/TrailerSpawn"));
}

TEST(LevelSetup, TankSetupSkipsAMissingRingCourse) {
    LevelRig rig;
    rig.level().leveltype = LevelType::jetski;
    rig.level().cutSceneDelay = 0.0f;
    // Clears only the level's reference. The ring object stays in the scene, which is why the last
    // check can still look it up and find it hidden while the vehicle and the first zone are
    // shown.
    rig.level().Rings.reset();
    rig.start();
    rig.frames(1);
    EXPECT_TRUE(rig.shown("/Vehicles/Vehicle3"));
    EXPECT_TRUE(rig.shown("/Level/Zone0"));
    EXPECT_FALSE(rig.shown("/Rings"));
}

}  // namespace
