/*
 * Follows a level from one parking zone to the next and through the vehicle switches that a
 * parking can set off. The first test parks a tagged body in three zones in turn, while the others
 * call the level's own methods directly and skip the filling of the bar. After each step the tests
 * read the zones, the arrow, the counter and the buttons. Much of the work happens a frame or some
 * seconds later, so the order of calls and frames is part of what is checked.
 */
#include "LevelRig.h"

#include "engine/camera/VehicleCamera.h"
#include "game/environment/LookAtTargetController.h"
#include "game/navigation/TimeScript.h"

#include <gtest/gtest.h>

using levels_test::LevelRig;
using levels_test::part;

namespace {

// Where the body is put to park in Zone0, Zone1 and Zone2. These must agree with the zones of the
// rig's scene, or the body enters nothing and the chain never advances.
const glm::vec3 kZones[] = {{0.0f, 0.0f, 40.0f}, {40.0f, 0.0f, 40.0f}, {80.0f, 0.0f, 40.0f}};
// 103 frames in all: one to enter, 101 stays that fill the bar, and one more stay that completes
// the parking.
constexpr int kStepsToPark = 1 + 102;  // enter, then 102 stays

engine::SceneObject* arrowTarget(LevelRig& rig) {
    return part<LookAtTargetController>(rig.at("/HeliArrow")).Target.get();
}

// The counter starts at 1 and goes to 2 and 3 as a zone is shown; the third parking shows none, so
// it stays at 3.
TEST(ParkingChain, ThreeZonesInOrderThenCompletionOneSecondLater) {
    LevelRig rig;
    rig.startAs(LevelType::bus);
    rig.runUntil(3.0);
    engine::SceneObject& truck = rig.addBody("Player", "Player", kZones[0]);

    rig.frames(kStepsToPark);
    EXPECT_FALSE(rig.shown("/Level/Zone0"));
    EXPECT_TRUE(rig.shown("/Level/Zone1"));
    EXPECT_EQ(rig.level().Counter, 2);
    EXPECT_EQ(arrowTarget(rig), &rig.at("/Level/Zone1"));

    // The zone just shown is entered on the next frame, so the same number of frames parks the
    // body again.
    truck.transform().setPosition(kZones[1]);
    rig.frames(kStepsToPark);
    EXPECT_FALSE(rig.shown("/Level/Zone1"));
    EXPECT_TRUE(rig.shown("/Level/Zone2"));
    EXPECT_EQ(rig.level().Counter, 3);
    EXPECT_EQ(arrowTarget(rig), &rig.at("/Level/Zone2"));

    ASSERT_TRUE(rig.shown("/UI/GpButton0"));
    truck.transform().setPosition(kZones[2]);
    rig.frames(kStepsToPark);
    // Taken on the frame of the last parking. Completion is then checked one frame before a full
    // second has passed and again at the second, which catches both an early and a late result.
    const double parked = rig.now();
    EXPECT_FALSE(rig.shown("/Level/Zone2"));
    EXPECT_EQ(rig.level().Counter, 3) << "the last zone shows nothing more";
    EXPECT_FALSE(rig.shown("/UI/GpButton0")) << "the buttons go at the moment of the last parking";
    EXPECT_FALSE(rig.shown("/UI/GpButton1"));
    rig.runUntil(parked + 1.0 - LevelRig::kFrame);
    EXPECT_FALSE(rig.controller().level_complete_or_fail_event);
    EXPECT_FALSE(rig.shown("/UI/Complete"));
    rig.runUntil(parked + 1.0);
    EXPECT_TRUE(rig.controller().level_complete_or_fail_event);
    EXPECT_TRUE(rig.shown("/UI/Complete"));
}

// Zone1 appears within the call itself, but the reset button is still there until the next frame
// has run.
TEST(ParkingChain, AnOrdinaryLevelHidesTheResetButtonOneFrameLater) {
    LevelRig rig;
    rig.startAs(LevelType::bus);
    rig.frames(1);
    rig.level().Parking_Done(false);
    EXPECT_TRUE(rig.shown("/UI/ResetButton"));
    EXPECT_TRUE(rig.shown("/Level/Zone1"));
    rig.frames(1);
    EXPECT_FALSE(rig.shown("/UI/ResetButton"));
    EXPECT_TRUE(rig.vehicle(0).activeSelf()) << "no vehicle switch";
}

TEST(ParkingChain, TruckTypeLevelOnlyShowsTheNextZoneAndKeepsTheResetButton) {
    LevelRig rig;
    rig.startAs(LevelType::truck);
    rig.frames(1);
    // Checked beforehand, so the message found after the call can only come from that call.
    ASSERT_FALSE(rig.logged("single parking"));
    rig.level().Parking_Done(false);
    EXPECT_TRUE(rig.logged("single parking"));
    EXPECT_TRUE(rig.shown("/Level/Zone1"));
    EXPECT_EQ(arrowTarget(rig), &rig.at("/Level/Zone1"));
    EXPECT_EQ(rig.level().Counter, 2);
    // An ordinary level hides the button after one frame; ten frames show that this is not merely
    // a longer delay.
    rig.frames(10);
    EXPECT_TRUE(rig.shown("/UI/ResetButton"));
    EXPECT_TRUE(rig.vehicle(2).activeSelf());
}

// The level starts as a bus, and parking hands over to vehicle 2 at the second spawn while the
// second checkpoint group replaces the first. The objective is shown again and the countdown waits
// for its confirmation.
TEST(ParkingChain, MidTrailerHoldsTheCountdownUntilConfirmedAndSwitchesToTheTrailerTruck) {
    LevelRig rig;
    rig.level().leveltype = LevelType::bus;
    rig.level().MidTrailer = true;
    rig.start();
    rig.runUntil(3.0);
    // Confirms the opening objective. The countdown must be seen running first, or standing still
    // later would prove nothing.
    rig.controller().Ok_dailoug_pressed();
    auto& countdown = part<TimeScript>(rig.at("/GamePlay"));
    rig.runUntil(5.0);
    ASSERT_LT(countdown.TimerVal, 90.0f) << "the countdown runs before the parking";
    ASSERT_TRUE(rig.shown("/CheckpointGroup0"));

    rig.level().Parking_Done(false);
    EXPECT_TRUE(rig.shown("/UI/Objective"));
    EXPECT_FALSE(rig.shown("/DummyTruck"));
    EXPECT_FALSE(rig.vehicle(0).activeSelf());
    EXPECT_TRUE(rig.vehicle(2).activeSelf());
    EXPECT_EQ(part<engine::VehicleCamera>(rig.at("/DriveCam")).target.get(), &rig.vehicle(2));
    EXPECT_EQ(rig.at("/Respawn").transform().position(), rig.at("/TrailerSpawn").transform().position());
    EXPECT_FALSE(rig.shown("/CheckpointGroup0"));
    EXPECT_TRUE(rig.shown("/CheckpointGroup1"));
    EXPECT_TRUE(rig.shown("/Level/Zone1"));

    // Compared for exact equality after four seconds, since a halted countdown subtracts nothing.
    // After the confirmation two seconds are enough to see it fall again.
    const float held = countdown.TimerVal;
    rig.runUntil(rig.now() + 4.0);
    EXPECT_EQ(countdown.TimerVal, held) << "the countdown stands still until the objective is confirmed";
    EXPECT_FALSE(rig.shown("/UI/ResetButton"));
    rig.controller().Ok_dailoug_pressed();
    rig.runUntil(rig.now() + 2.0);
    EXPECT_LT(countdown.TimerVal, held);
}

// The handover comes in three steps: the call itself moves the arrow and the counter, the next
// frame swaps the vehicles, cameras and controls, and about two seconds later the objective
// returns.
TEST(ParkingChain, MidShipSwitchesToTheShipWithoutShowingTheNextZone) {
    LevelRig rig;
    rig.level().leveltype = LevelType::bus;
    rig.level().MidShip = true;
    rig.start();
    rig.runUntil(3.0);
    rig.controller().Ok_dailoug_pressed();
    rig.frames(1);
    // The opening objective has to be gone, so that the one seen at the end is known to be new.
    ASSERT_FALSE(rig.shown("/UI/Objective"));

    rig.level().Parking_Done(false);
    EXPECT_FALSE(rig.shown("/Level/Zone1")) << "the scene brings the ship's zone";
    EXPECT_EQ(arrowTarget(rig), &rig.at("/Level/Zone1"));
    EXPECT_EQ(rig.level().Counter, 2);
    EXPECT_TRUE(rig.vehicle(0).activeSelf()) << "the switch waits a frame";
    // Read before the frame that makes the switch, so the two seconds are counted from the parking
    // call.
    const double parked = rig.now();

    rig.frames(1);
    for (const char* path :
         {"/Truck", "/DummySubmarine", "/DriveCam/Rig/View", "/UI/Drivecontrol", "/UI/ResetButton"})
        EXPECT_FALSE(rig.shown(path)) << path;
    for (int n = 0; n < 5; ++n) EXPECT_FALSE(rig.vehicle(n).activeSelf()) << "vehicle " << n;
    EXPECT_TRUE(rig.vehicle(5).activeSelf());
    EXPECT_TRUE(rig.shown("/Vehicles/Vehicle5/CargoShip"));
    EXPECT_EQ(rig.vehicle(5).transform().position(), rig.at("/TrailerSpawn").transform().position());
    for (const char* path : {"/ShipCam", "/UI/ShipButton0", "/UI/SubmarineControls", "/Rings"})
        EXPECT_TRUE(rig.shown(path)) << path;
    EXPECT_EQ(GameConstants::vehicleNo, 5);
    EXPECT_EQ(rig.controller().Vehicle.get(), &rig.vehicle(0)) << "the controller keeps the land vehicle";
    // The ship stands at the second spawn, yet the respawn point is still at the first one.
    EXPECT_EQ(rig.at("/Respawn").transform().position(), rig.at("/Spawn").transform().position());

    // The wait is bracketed by one frame on each side of two seconds, leaving room for the frame
    // the switch itself takes.
    rig.runUntil(parked + 2.0 - LevelRig::kFrame);
    EXPECT_FALSE(rig.shown("/UI/Objective"));
    rig.runUntil(parked + 2.0 + LevelRig::kFrame);
    EXPECT_TRUE(rig.shown("/UI/Objective")) << "the objective again, 2 s after the ship took over";
}

// Called without a parking before it, so the counter must still be 1; the reset button is looked
// at a frame later.
TEST(ParkingChain, HelicopterActiveRunsTheLoadingSequence) {
    LevelRig rig;
    rig.startAs(LevelType::bus);
    rig.frames(1);
    rig.level().HelicopterActive();
    rig.frames(1);
    EXPECT_FALSE(rig.shown("/UI/ResetButton"));
    EXPECT_EQ(rig.level().Counter, 1);
}

}  // namespace
