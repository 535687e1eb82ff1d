/*
 * Runs trigger scripts that change the camera, doors, scenery and other objects, and checks the
 * state they leave behind. A test wires the targets into the script's public fields, then moves
 * tagged bodies in and out of the volume, one frame per move. Targets that a script should show
 * start inactive, so the change can be seen. The last test needs no volume because it calls the
 * respawn operation by name.
 */
#include "HazardRig.h"

#include "engine/camera/VehicleCamera.h"
#include "game/hazards/CameraTriger.h"
#include "game/hazards/CheckpostTrigger.h"
#include "game/hazards/DestroyObject.h"
#include "game/hazards/PoliceStationDoorHandler.h"
#include "game/hazards/TrigerSheetCollider.h"
#include "game/hazards/basetriger.h"
#include "game/hazards/missionController.h"
#include "game/hazards/truckAnimScript.h"

#include <gtest/gtest.h>

#include <string>

using hazards_test::clip;
using hazards_test::HazardRig;
using levels_test::part;

namespace {

// Makes an object whose clips don't start by themselves, so a running clip was started by the
// script under test. ClampForever holds the end pose, so a door or barrier stays where its clip
// left it.
engine::Animation& animated(HazardRig& rig, const std::string& name,
                            std::initializer_list<const char*> clips) {
    engine::SceneObject& o = rig.engine().scene().createObject(name);
    auto& anim = o.addComponent<engine::Animation>();
    anim.setPlayAutomatically(false);
    for (const char* c : clips) anim.addClip(clip(c, engine::WrapMode::ClampForever));
    return anim;
}

engine::VehicleCamera& camera(HazardRig& rig) {
    return part<engine::VehicleCamera>(rig.at("/DriveCam"));
}

// For the player, after differs from the pair the test starts with, because leaving sets fixed far
// values and doesn't restore what was there.
struct CameraCase {
    const char* name;
    std::string tag;
    glm::vec2 inside;  // distance, height
    glm::vec2 after;
};

std::ostream& operator<<(std::ostream& os, const CameraCase& c) {
    return os << c.name;
}

class CameraZone : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraZone, ComesCloseInsideAndAlwaysGoesBackToTheFarValues) {
    HazardRig rig;
    engine::VehicleCamera& cam = camera(rig);
    // The start pair 7 and 2 matches neither the close pair 5 and 1.5 nor the far pair 10 and 5. A
    // script that put back remembered values would end at 7 and 2 and fail the player row.
    cam.distance = 7.0f;
    cam.height = 2.0f;
    rig.volume("Narrow").addComponent<CameraTriger>().driveCamera = &cam;
    engine::SceneObject& body = rig.body("Body", GetParam().tag);
    rig.enter(body);
    EXPECT_EQ(glm::vec2(cam.distance, cam.height), GetParam().inside);
    rig.leave(body);
    rig.enter(body);
    EXPECT_EQ(glm::vec2(cam.distance, cam.height), GetParam().inside) << "a second entry sets the same";
    rig.leave(body);
    EXPECT_EQ(glm::vec2(cam.distance, cam.height), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Tags, CameraZone,
                         ::testing::Values(CameraCase{"player", "Player", {5.0f, 1.5f}, {10.0f, 5.0f}},
                                           CameraCase{"lowercase", "player", {7.0f, 2.0f}, {7.0f, 2.0f}},
                                           CameraCase{"traffic", "Traffic", {7.0f, 2.0f}, {7.0f, 2.0f}}),
                         [](const ::testing::TestParamInfo<CameraCase>& c) {
                             return std::string(c.param.name);
                         });

TEST(PoliceDoor, OpensForThePlayerAndClosesBehindIt) {
    HazardRig rig;
    auto& left = animated(rig, "LeftWing", {"LeftDoorOpen", "LeftDoorClose"});
    auto& right = animated(rig, "RightWing", {"RightDoorOpen", "RightDoorClose"});
    auto& door = rig.volume("Door").addComponent<PoliceStationDoorHandler>();
    door.leftDoor = &left.object();
    door.rightDoor = &right.object();
    // The stranger stays in the volume for the rest of the test, so the door must answer the
    // truck's entry and exit with another body still inside.
    engine::SceneObject& stranger = rig.body("Stranger", "Traffic");
    rig.enter(stranger);
    EXPECT_FALSE(left.isPlaying());
    engine::SceneObject& truck = rig.body("Truck", "Player");
    rig.enter(truck);
    EXPECT_TRUE(left.isPlaying("LeftDoorOpen"));
    EXPECT_TRUE(right.isPlaying("RightDoorOpen"));
    rig.leave(truck);
    // During the cross-fade the opening clip can still count as playing, so the check that it has
    // stopped has to wait.
    rig.runUntil(rig.now() + 0.5);  // past the 0.3 s fade
    EXPECT_TRUE(left.isPlaying("LeftDoorClose"));
    EXPECT_FALSE(left.isPlaying("LeftDoorOpen"));
    EXPECT_TRUE(right.isPlaying("RightDoorClose"));
    EXPECT_FALSE(right.isPlaying("RightDoorOpen"));
}

TEST(Checkpost, FindsTheBarrierAnimationAtStartAndPlaysItForThePlayer) {
    HazardRig rig;
    auto& barrier = animated(rig, "Barrier", {"CheckpostAnim", "ChekpostCloseAnim"});
    auto& post = rig.volume("Post").addComponent<CheckpostTrigger>();
    post.CheckpostTriger = &barrier.object();
    // The script looks up the barrier's animation when it starts, so CheckpostTriger must be set
    // before this frame runs.
    rig.frames(1);
    EXPECT_EQ(post.Anim.get(), &barrier);
    engine::SceneObject& truck = rig.body("Truck", "Player");
    rig.enter(truck);
    EXPECT_TRUE(barrier.isPlaying("CheckpostAnim"));
    // No wait is needed here, unlike at the police door: one frame after leaving, the closing clip
    // has already replaced the opening one.
    rig.leave(truck);
    EXPECT_TRUE(barrier.isPlaying("ChekpostCloseAnim"));
    EXPECT_FALSE(barrier.isPlaying("CheckpostAnim"));
}

TEST(Checkpost, ABarrierWithoutAnimationDoesNothing) {
    HazardRig rig;
    auto& post = rig.volume("Post").addComponent<CheckpostTrigger>();
    // The reference itself is set, but the object has no Animation, so Anim stays empty after the
    // start and the entry stops with a log line.
    post.CheckpostTriger = &rig.engine().scene().createObject("Barrier");
    rig.frames(1);
    rig.enter(rig.body("Truck", "Player"));
    EXPECT_FALSE(post.Anim);
    EXPECT_TRUE(rig.logged("CheckpostTrigger onTriggerEnter ended: empty reference"));
}

// The script doesn't count bodies. With cab and trailer both inside, the cab's exit hides the
// scenery although the trailer is still there, and the trailer's own exit leaves it hidden.
TEST(BaseScenery, TwoPlayerCollidersLeavingHideItAtTheFirstExit) {
    HazardRig rig;
    engine::SceneObject& stuff = rig.engine().scene().createObject("BaseStuff", nullptr, false);
    rig.volume("Base").addComponent<basetriger>().basestuff = &stuff;
    engine::SceneObject& cab = rig.body("Cab", "Player");
    engine::SceneObject& trailer = rig.body("Trailer", "Player");
    rig.enter(cab);
    rig.enter(trailer);
    EXPECT_TRUE(stuff.activeSelf());
    rig.leave(cab);
    EXPECT_FALSE(stuff.activeSelf());
    rig.leave(trailer);
    EXPECT_FALSE(stuff.activeSelf());
}

struct ArmedCase {
    const char* name;
    std::string tag;
    bool fires;
};

std::ostream& operator<<(std::ostream& os, const ArmedCase& c) {
    return os << c.name;
}

class RampTrigger : public ::testing::TestWithParam<ArmedCase> {};

// For the player both objects are switched on and the trigger object itself is gone after the same
// frame. For other tags it must still be found, so cargo passing first doesn't use up the player's
// ramp.
TEST_P(RampTrigger, ShowsTheRampOnceForThePlayerAndStaysArmedForOthers) {
    HazardRig rig;
    engine::Scene& scene = rig.engine().scene();
    engine::SceneObject& ramp = scene.createObject("Ramp", nullptr, false);
    engine::SceneObject& plane = scene.createObject("SliderPlane", nullptr, false);
    auto& script = rig.volume("RampTrigger").addComponent<truckAnimScript>();
    script.Ramp = &ramp;
    script.SliderPlane = &plane;
    rig.enter(rig.body("Body", GetParam().tag));
    EXPECT_EQ(ramp.activeSelf(), GetParam().fires);
    EXPECT_EQ(plane.activeSelf(), GetParam().fires);
    EXPECT_EQ(rig.engine().findPath("/RampTrigger") == nullptr, GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(Tags, RampTrigger,
                         ::testing::Values(ArmedCase{"player", "Player", true},
                                           ArmedCase{"cargo", "Cargo", false},
                                           ArmedCase{"lowercase", "PLAYER", false}),
                         [](const ::testing::TestParamInfo<ArmedCase>& c) {
                             return std::string(c.param.name);
                         });

class LiveCharacter : public ::testing::TestWithParam<ArmedCase> {};

// The body goes in and out before the check, so a script that hid the character again on exit
// would fail the player row.
TEST_P(LiveCharacter, ComesOnStageForThePlayerAndStays) {
    HazardRig rig;
    engine::SceneObject& character = rig.engine().scene().createObject("Character", nullptr, false);
    rig.volume("Sheet").addComponent<TrigerSheetCollider>().LiveCharcter = &character;
    engine::SceneObject& body = rig.body("Body", GetParam().tag);
    rig.enter(body);
    rig.leave(body);
    EXPECT_EQ(character.activeSelf(), GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(Tags, LiveCharacter,
                         ::testing::Values(ArmedCase{"player", "Player", true},
                                           ArmedCase{"soldier", "Soldier", false}),
                         [](const ::testing::TestParamInfo<ArmedCase>& c) {
                             return std::string(c.param.name);
                         });

class Pit : public ::testing::TestWithParam<ArmedCase> {};

// The body is looked up by path because a reference to it can't be relied on after its removal.
// The second lookup makes sure that the volume doesn't remove itself as well.
TEST_P(Pit, RemovesWhateverFallsIn) {
    HazardRig rig;
    rig.volume("Pit").addComponent<DestroyObject>();
    rig.enter(rig.body("Body", GetParam().tag));
    EXPECT_EQ(rig.engine().findPath("/Body"), nullptr);
    EXPECT_NE(rig.engine().findPath("/Pit"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tags, Pit,
                         ::testing::Values(ArmedCase{"player", "Player", true},
                                           ArmedCase{"crate", "Cargo", true},
                                           ArmedCase{"untagged", "", true}),
                         [](const ::testing::TestParamInfo<ArmedCase>& c) {
                             return std::string(c.param.name);
                         });

TEST(BikeRespawn, PutsTheVehicleOnThePointFacingItsWay) {
    HazardRig rig;
    engine::Scene& scene = rig.engine().scene();
    engine::SceneObject& point = scene.createObject("Point");
    point.transform().setPosition({12.0f, 0.5f, -7.0f});
    point.transform().setEulerAngles({0.0f, 135.0f, 0.0f});
    engine::SceneObject& bike = scene.createObject("Bike");
    // Position and all three angles start away from the point's, so each must be overwritten to
    // pass. No frame runs after the call, so the move has to happen within the operation.
    bike.transform().setPosition({1.0f, 3.0f, 1.0f});
    bike.transform().setEulerAngles({10.0f, 20.0f, 30.0f});
    auto& mission = scene.createObject("Mission").addComponent<missionController>();
    mission.RespawnBikePos = &point;
    mission.Vehicle = &bike;
    EXPECT_TRUE(mission.callOperation("BikeRespawn"));
    EXPECT_NEAR(glm::distance(bike.transform().position(), point.transform().position()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(bike.transform().eulerAngles(), glm::vec3(0.0f, 135.0f, 0.0f)), 0.0f, 1e-3f);
}

}  // namespace
