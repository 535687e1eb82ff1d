/*
 * Checks which objects a level shows or hides, and when, in the seconds after its activation. A
 * table of timed changes per level type drives one shared test, which looks at the scene one frame
 * before each moment and again at the moment itself. The single tests after it cover values a
 * timeline can't express, such as camera targets, alpha and the countdown. All of them set the rig
 * up before start(), and since the clock hardly moves until then, times count from activation.
 */
#include "LevelRig.h"

#include "engine/camera/SmoothFollow.h"
#include "engine/camera/VehicleCamera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/environment/Arrowm.h"
#include "game/navigation/TimeScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

using levels_test::LevelRig;

namespace {

// An object that appears (or disappears) at a moment after the level object is activated: it is
// in the other state one frame before, and in this one from that frame on.
struct Change {
    // Seconds on the game clock. Entries are grouped by exact equality, so changes of one moment
    // must be written with the same number.
    double at;
    std::string path;
    // The state from that moment on. The opposite is expected just before, so an object already in
    // this state can't be listed.
    bool shown;
};

struct Timeline {
    const char* name;
    LevelType type;
    // May be empty; otherwise it changes the level's fields before activation.
    std::function<void(LevelsArchitecture&)> tweak;
    std::vector<Change> changes;
    std::vector<std::string> hiddenAtEnd;  // still hidden 3 s after the last change
};

std::ostream& operator<<(std::ostream& os, const Timeline& t) {
    return os << t.name;
}

// Checks only the entries of one moment. For {3.5, "/UI/Objective", true} it expects hidden when
// after is false, at 3.48 s, and shown when after is true, at 3.5 s.
void expectState(LevelRig& rig, const std::vector<Change>& changes, double at, bool after) {
    for (const Change& c : changes) {
        if (c.at != at) continue;
        const bool expected = after ? c.shown : !c.shown;
        EXPECT_EQ(rig.shown(c.path), expected) << c.path << (after ? " at " : " just before ") << at << " s";
    }
}

class IntroTimeline : public ::testing::TestWithParam<Timeline> {};

TEST_P(IntroTimeline, ObjectsAppearAtTheirMoments) {
    const Timeline& timeline = GetParam();
    LevelRig rig;
    rig.level().leveltype = timeline.type;
    if (timeline.tweak) timeline.tweak(rig.level());

    // The set merges equal times and sorts them, which the loop needs because the clock only runs
    // forward. The jetski's entries give 0, 1.5, 3.5 and 4.5.
    std::set<double> moments;
    for (const Change& c : timeline.changes) moments.insert(c.at);
    for (double at : moments) {
        // Moment 0 has no frame before it, so the earlier state is read before start() and the
        // later one straight after, with no frame run. This is the only place that starts the
        // level, so a timeline needs an entry at 0.
        if (at == 0.0) {
            expectState(rig, timeline.changes, at, false);
            rig.start();
        } else {
            rig.runUntil(at - LevelRig::kFrame);
            expectState(rig, timeline.changes, at, false);
            rig.runUntil(at);
        }
        expectState(rig, timeline.changes, at, true);
    }
    // rbegin() is the latest moment: a truck's last change is at 3 s, so its hidden objects are
    // read at 6 s.
    rig.runUntil(*moments.rbegin() + 3.0);
    for (const std::string& path : timeline.hiddenAtEnd) EXPECT_FALSE(rig.shown(path)) << path;
}

// The buttons are listed twice: they go at 0 and return at 3, and the check just before 3 s proves
// they stayed away until then.
const std::vector<Change> kTruckTimeline = {
    {0, "/UI/GpButton0", false}, {0, "/UI/GpButton1", false}, {0, "/Level/Zone0", true},
    {0, "/DriveCam", true},      {2, "/UI/Objective", true},  {3, "/UI/Drivecontrol", true},
    {3, "/UI/GpButton0", true},  {3, "/UI/GpButton1", true},
};

// Takes the list by value, so the shared table stays as it is. Adding the entry at the end is fine
// because the test sorts the moments itself.
std::vector<Change> withVehicle(std::vector<Change> changes, const std::string& vehicle) {
    changes.push_back({0, vehicle, true});
    return changes;
}

// The jeep and the hummer show their own intro view until the follow camera takes over at 3 s.
std::vector<Change> introViewTimeline(const std::string& vehicle) {
    return {
        {0, "/UI/GpButton0", false},        {0, vehicle, true},
        {0, vehicle + "/IntroView", true},  {0, "/Level/Zone0", true},
        {2, "/UI/Objective", true},         {3, "/DriveCam", true},
        {3, vehicle + "/IntroView", false}, {3, "/UI/Drivecontrol", true},
        {3, "/UI/GpButton0", true},
    };
}

// Later moments shift with the opening delay. The jetski waits 1.5 s, so its objective comes at
// 1.5 + 2 = 3.5 s and its controls at 1.5 + 3 = 4.5 s. A ship never gets the driving controls,
// which is why they are in its hidden list.
INSTANTIATE_TEST_SUITE_P(
    LevelTypes, IntroTimeline,
    ::testing::Values(
        Timeline{"bus", LevelType::bus, {}, withVehicle(kTruckTimeline, "/Vehicles/Vehicle0"), {"/Rings"}},
        Timeline{
            "truck", LevelType::truck, {}, withVehicle(kTruckTimeline, "/Vehicles/Vehicle2"), {"/Rings"}},
        Timeline{"Car", LevelType::Car, {}, introViewTimeline("/Vehicles/Vehicle1"), {"/Rings"}},
        Timeline{"hummer", LevelType::hummer, {}, introViewTimeline("/Vehicles/Vehicle6"), {"/Rings"}},
        Timeline{"jetski",
                 LevelType::jetski,
                 [](LevelsArchitecture& l) { l.cutSceneDelay = 1.5f; },
                 {{0, "/UI/GpButton0", false},
                  {1.5, "/CutScene", false},
                  {1.5, "/SceneStart", true},
                  {1.5, "/Vehicles/Vehicle3", true},
                  {1.5, "/Rings", true},
                  {1.5, "/Level/Zone0", true},
                  {3.5, "/UI/Objective", true},
                  {4.5, "/DriveCam", true},
                  {4.5, "/Vehicles/Vehicle3/IntroView", false},
                  {4.5, "/UI/Drivecontrol", true},
                  {4.5, "/UI/GpButton0", true}},
                 {}},
        Timeline{"shipWithoutCutscene",
                 LevelType::ship,
                 {},
                 {{0, "/UI/GpButton0", false},
                  {0, "/Vehicles/Vehicle5", true},
                  {0, "/Vehicles/Vehicle5/CargoShip", true},
                  {0, "/Level/Zone0", true},
                  {0, "/ShipCam", true},
                  {0, "/UI/ShipButton0", true},
                  {0, "/UI/ShipButton1", true},
                  {0, "/UI/SubmarineControls", true},
                  {2, "/UI/Objective", true}},
                 {"/UI/Drivecontrol", "/UI/GpButton0", "/DriveCam", "/Rings"}},
        Timeline{"shipWithCutscene",
                 LevelType::ship,
                 [](LevelsArchitecture& l) {
                     l.HasStartCutScene = true;
                     // Moves the ship's camera and buttons from 0 to 4 s and the objective from 2
                     // to 6 s, while the vehicle and the zone still appear at 0.
                     l.StartCutSceneTime = 4;
                 },
                 {{0, "/UI/GpButton0", false},
                  {0, "/Vehicles/Vehicle5", true},
                  {0, "/Level/Zone0", true},
                  {0, "/StartCutScene", true},
                  {4, "/ShipCam", true},
                  {4, "/UI/ShipButton0", true},
                  {4, "/UI/SubmarineControls", true},
                  {4, "/Rings", true},
                  {4, "/StartCutScene", false},
                  {6, "/UI/Objective", true}},
                 {"/UI/Drivecontrol", "/UI/GpButton0"}}),
    [](const ::testing::TestParamInfo<Timeline>& c) { return std::string(c.param.name); });

TEST(LevelIntro, JetskiWithNoDelayStillSetsTheTankUpOnlyOneFrameLater) {
    LevelRig rig;
    rig.level().leveltype = LevelType::jetski;
    rig.level().cutSceneDelay = 0.0f;
    rig.start();
    // start() runs no frame, so this sees only what activation itself did.
    EXPECT_FALSE(rig.shown("/Vehicles/Vehicle3")) << "not at creation";
    EXPECT_FALSE(rig.shown("/UI/GpButton0")) << "the buttons are hidden at once";
    EXPECT_TRUE(rig.shown("/CutScene"));
    rig.frames(1);
    EXPECT_TRUE(rig.shown("/Vehicles/Vehicle3"));
    EXPECT_FALSE(rig.shown("/CutScene"));
    EXPECT_TRUE(rig.shown("/SceneStart"));
    // The rig's constructor sets this global to 0, so the 3 can only come from the level's set-up.
    EXPECT_EQ(GameConstants::vehicleNo, 3);
}

TEST(LevelIntro, ShipCutsceneHidesTheMinimapBackdropUntilItEnds) {
    LevelRig rig;
    rig.level().leveltype = LevelType::ship;
    rig.level().HasStartCutScene = true;
    rig.level().StartCutSceneTime = 4;
    // The backdrop is hidden through its alpha, which shown() doesn't look at, so the test reads
    // the CanvasGroup.
    auto& backdrop = levels_test::part<engine::CanvasGroup>(rig.at("/UI/MinimapBg"));
    rig.start();
    EXPECT_EQ(backdrop.alpha(), 0.0f);
    rig.runUntil(4.0 - LevelRig::kFrame);
    EXPECT_EQ(backdrop.alpha(), 0.0f);
    EXPECT_FALSE(rig.shown("/UI/ShipButton0"));
    rig.runUntil(4.0);
    EXPECT_EQ(backdrop.alpha(), 1.0f);
}

TEST(LevelIntro, CarFollowCameraTakesOverAtExactlyThreeSecondsWhateverTheDialog) {
    LevelRig rig;
    rig.level().leveltype = LevelType::Car;
    auto& camera = levels_test::part<engine::VehicleCamera>(rig.at("/DriveCam"));
    rig.start();
    rig.runUntil(2.0);
    // The dialog must be open here, or the rest would not show that the camera ignores it.
    ASSERT_TRUE(rig.shown("/UI/Objective"));
    rig.runUntil(3.0 - LevelRig::kFrame);
    EXPECT_EQ(camera.target.get(), nullptr) << "the intro view is still on";
    rig.runUntil(3.0);
    EXPECT_EQ(camera.target.get(), &rig.vehicle(1));
    EXPECT_EQ(rig.controller().Vehicle.get(), &rig.vehicle(1));
    EXPECT_TRUE(rig.shown("/UI/Objective")) << "nobody confirmed it";
}

TEST(LevelIntro, CreationSetsTheShipCameraForTheMode) {
    for (int mode : {0, 1}) {
        // A new rig for each mode, because the camera is set during activation and the mode must
        // be in place before that.
        LevelRig rig;
        rig.controller().modeId = mode;
        rig.start();
        const auto& follow = levels_test::part<engine::SmoothFollow>(rig.at("/ShipCam"));
        EXPECT_EQ(follow.distance, rig.controller().CamDis[static_cast<std::size_t>(mode)])
            << "mode " << mode;
        EXPECT_EQ(follow.height, rig.controller().CamHeight[static_cast<std::size_t>(mode)])
            << "mode " << mode;
    }
}

TEST(LevelIntro, FirstFrameHandsOverTheCountdownArrowAndFirstCheckpointGroup) {
    LevelRig rig;
    rig.level().timerval = 75.0f;
    rig.start();
    EXPECT_FALSE(rig.shown("/CheckpointGroup0")) << "not before the first frame";
    rig.frames(1);
    // An exact match: the first frame hands over the full 75 s with nothing counted off yet.
    EXPECT_EQ(levels_test::part<TimeScript>(rig.at("/GamePlay")).TimerVal, 75.0f);
    EXPECT_EQ(levels_test::part<Arrowm>(rig.at("/Arrow")).target.get(), &rig.at("/Level/Zone0"));
    EXPECT_TRUE(rig.shown("/CheckpointGroup0"));
    EXPECT_FALSE(rig.shown("/CheckpointGroup1"));
}

TEST(LevelIntro, AnEmptyFirstCheckpointGroupStartsWithoutOne) {
    LevelRig rig;
    // Empties the slot but keeps it in the list, so the second group is still at index 1 and must
    // not take the first one's place.
    rig.level().CheckpointObjects[0].reset();
    rig.start();
    rig.frames(2);
    EXPECT_FALSE(rig.shown("/CheckpointGroup0"));
    EXPECT_FALSE(rig.shown("/CheckpointGroup1"));
    // The arrow still gets its target, so the empty slot doesn't cut the first frame's work short.
    EXPECT_EQ(levels_test::part<Arrowm>(rig.at("/Arrow")).target.get(), &rig.at("/Level/Zone0"));
}

}  // namespace
