/*
 * Runs one test body over a table of scenes that each lack a part. A row breaks a fresh rig before
 * the level is activated, sets off the reaction after the first frame, then names the log line to
 * find and the state to expect. The order matters: the break must be in place before the level
 * starts, and the checks read what the reaction left behind.
 */
#include "LevelRig.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/levels/CheckpointCollection.h"
#include "game/levels/Parking.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using levels_test::LevelRig;
using levels_test::part;

namespace {

// Something the scene left out: the reaction that meets it ends there with one log line, what it
// did before stays done, and the game goes on.
struct Failure {
    // Becomes the last part of the test's name, so it must be unique and hold only characters that
    // GoogleTest accepts there.
    const char* name;
    std::function<void(LevelRig&)> leaveOut;
    std::function<void(LevelRig&)> act;
    const char* logLine;
    std::function<void(LevelRig&)> check;
};

// GoogleTest prints a failing parameter through this; without it the struct would show up as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Failure& f) {
    return os << f.name;
}

class FailedReaction : public ::testing::TestWithParam<Failure> {};

TEST_P(FailedReaction, EndsWhereThePartIsMissing) {
    LevelRig rig;
    rig.level().leveltype = LevelType::bus;
    GetParam().leaveOut(rig);
    rig.start();
    rig.frames(1);
    GetParam().act(rig);
    EXPECT_TRUE(rig.logged(GetParam().logLine)) << GetParam().logLine;
    GetParam().check(rig);
    rig.frames(5);  // and the frames go on
}

// In the first row the list keeps only index 0, so the lookup at index 1 fails with Counter
// standing at 1.
INSTANTIATE_TEST_SUITE_P(
    Parts, FailedReaction,
    ::testing::Values(
        Failure{"nextZoneOutsideTheList", [](LevelRig& rig) { rig.level().ParkingObjects.resize(1); },
                [](LevelRig& rig) { rig.level().callOperation("Parking_Done", false); },
                "call 'Parking_Done' ended: index 1 outside",
                [](LevelRig& rig) { EXPECT_EQ(rig.level().Counter, 1) << "nothing after the lookup"; }},
        Failure{"zoneWithoutItsBar",
                [](LevelRig& rig) { part<Parking>(rig.at("/Level/Zone0")).ParkingBar.reset(); },
                [](LevelRig& rig) {
                    // The move alone sets nothing off: a physics step has to find the overlap, and
                    // each rig frame runs one.
                    rig.at("/PlayerCar").transform().setPosition({0.0f, 0.0f, 40.0f});
                    rig.frames(3);
                },
                "/Level/Zone0 Parking onTriggerEnter ended: empty reference",
                [](LevelRig& rig) { EXPECT_TRUE(rig.shown("/Level/Zone0")); }},
        Failure{
            "ringWithoutItsChime",
            [](LevelRig& rig) {
                engine::SceneObject& ring = rig.engine().scene().createObject("Ring");
                ring.addComponent<engine::BoxCollider>().isTrigger = true;
                ring.transform().setPosition({0.0f, 0.0f, -60.0f});
                // The references stay unset, so the trigger's reaction meets an empty one.
                ring.addComponent<CheckpointCollection>();
            },
            [](LevelRig& rig) {
                rig.at("/PlayerCar").transform().setPosition({0.0f, 0.0f, -60.0f});
                rig.frames(1);
            },
            "/Ring CheckpointCollection onTriggerEnter ended: empty reference",
            [](LevelRig& rig) {
                EXPECT_EQ(rig.at("/Respawn").transform().position(), rig.at("/Spawn").transform().position())
                    << "the respawn point comes after the chime";
                EXPECT_TRUE(rig.shown("/Ring"));
            }},
        Failure{"dialogHolderWithoutController",
                [](LevelRig& rig) { rig.level().GamePlayScript.reset(&rig.at("/UI/MiniMap")); },
                [](LevelRig& rig) { rig.runUntil(3.5); },
                "LevelsArchitecture sequence ended: no Gameplay_Script_Handler",
                [](LevelRig& rig) {
                    // A bus gets its controls at 3 s and the run went to 3.5 s, so hidden here
                    // means stopped, not still waiting.
                    EXPECT_FALSE(rig.shown("/UI/Drivecontrol")) << "the controls come after the objective";
                    EXPECT_TRUE(rig.shown("/DriveCam")) << "the setup before it stays done";
                }}),
    [](const ::testing::TestParamInfo<Failure>& c) { return std::string(c.param.name); });

}  // namespace
