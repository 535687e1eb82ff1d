/*
 * Plays short clips on a door object in a bare engine and checks the pose and the playing state
 * after a given number of frames. Clips are built in code by a helper that moves the root from one
 * point to another in one second, so the expected position follows from the frame count. The
 * Animation tests cover wrap modes, child tracks, playing by name and cross-fading, and the
 * Animator tests drive a two-state controller through a bool parameter. The usual order is to add
 * and set up the component, activate the door, then run frames.
 */
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Makes a clip with a single track from time 0 to 1 s. The empty path addresses the object that
// carries the component, not a child.
AnimationClipRef slide(std::string name, glm::vec3 from, glm::vec3 to, WrapMode wrap = WrapMode::Once) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.wrapMode = wrap;
    clip.tracks.push_back(AnimationTrack{"", AnimatedProperty::LocalPosition, {{0.0f, from}, {1.0f, to}}});
    return makeAsset<AnimationClip>(clip);
}

struct AnimWorld {
    Engine engine;
    // Created inactive, so a test can set clips or a controller before activation starts playback.
    // It refers into the scene and therefore has to be declared after the engine.
    SceneObject& door = engine.scene().createObject("Door", nullptr, false);
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
};

// One row of the table below: the wrap mode, how long to run, and the height and playing state
// expected at the end.
struct DoorCase {
    const char* name;
    WrapMode wrap;
    int frames;
    float y;
    bool playing;
};

class DoorClip : public ::testing::TestWithParam<DoorCase> {};

TEST_P(DoorClip, MovesTheDoorOverTime) {
    AnimWorld w;
    Animation& anim = w.door.addComponent<Animation>();
    anim.setClip(slide("DoorOpen", {0, 0, 0}, {0, 2, 0}, GetParam().wrap));
    w.door.setActive(true);  // plays automatically
    w.frames(GetParam().frames);
    EXPECT_NEAR(w.door.transform().localPosition().y, GetParam().y, 1e-3f);
    EXPECT_EQ(anim.isPlaying("DoorOpen"), GetParam().playing);
}

// The clip rises 2 units in 1 s, so y is twice the clip time. 30 frames are 0.5 s and give 1. 90
// frames are 1.5 s: Once and ClampForever both hold 2 but only the clamped clip still counts as
// playing, while PingPong is halfway back at 1. 75 frames are 1.25 s, which Loop wraps to 0.25 s
// and a height of 0.5.
INSTANTIATE_TEST_SUITE_P(Anim, DoorClip,
                         ::testing::Values(DoorCase{"Halfway", WrapMode::Once, 30, 1.0f, true},
                                           DoorCase{"OnceEndsOpen", WrapMode::Once, 90, 2.0f, false},
                                           DoorCase{"ClampHoldsAndPlays", WrapMode::ClampForever, 90, 2.0f,
                                                    true},
                                           DoorCase{"LoopStartsOver", WrapMode::Loop, 75, 0.5f, true},
                                           DoorCase{"PingPongComesBack", WrapMode::PingPong, 90, 1.0f, true}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(Animation, ChildTracksMoveTheChild) {
    AnimWorld w;
    SceneObject& wing = w.door.createChild("Wing");
    AnimationClip clip;
    clip.name = "Swing";
    clip.tracks.push_back(
        AnimationTrack{"Wing", AnimatedProperty::LocalEulerAngles, {{0, {0, 0, 0}}, {1, {0, 90, 0}}}});
    Animation& anim = w.door.addComponent<Animation>();
    // Without this, activation could start a clip before the test calls play itself.
    anim.setPlayAutomatically(false);
    anim.addClip(makeAsset<AnimationClip>(clip));
    w.door.setActive(true);
    ASSERT_TRUE(anim.play("Swing"));
    w.frames(30);
    // Half of the one-second swing to 90 degrees.
    EXPECT_NEAR(wing.transform().localEulerAngles().y, 45.0f, 0.1f);
    EXPECT_EQ(w.door.transform().localPosition(), glm::vec3(0.0f)) << "the root has no track";
}

TEST(Animation, PlayByNameStopsTheOthersAndRestarts) {
    AnimWorld w;
    Animation& anim = w.door.addComponent<Animation>();
    anim.setPlayAutomatically(false);
    anim.addClip(slide("Open", {0, 0, 0}, {0, 2, 0}));
    anim.addClip(slide("Close", {0, 2, 0}, {0, 0, 0}));
    w.door.setActive(true);
    anim.play("Open");
    w.frames(20);
    anim.play("Close");
    // No frame has run since play, so the switch takes effect within the call.
    EXPECT_FALSE(anim.isPlaying("Open"));
    EXPECT_TRUE(anim.isPlaying("Close"));
    w.frames(10);
    anim.play("Close");
    // Close was 10 frames in, so a time of zero can only come from the restart.
    EXPECT_FLOAT_EQ(anim.time("Close"), 0.0f) << "play restarts a playing clip";
    EXPECT_FALSE(anim.play("Missing"));
    EXPECT_TRUE(w.engine.log().contains("Missing"));
    EXPECT_TRUE(anim.isPlaying("Close")) << "an unknown name changes nothing";
    anim.stop();
    EXPECT_FALSE(anim.isPlaying());
    // Clips were added by name but setClip was never called, so play without a name has nothing to
    // start.
    anim.play();
    EXPECT_FALSE(anim.isPlaying()) << "no default clip, nothing to play";
}

TEST(Animation, CrossFadeMovesTheWeightsOverThreeTenthsOfASecond) {
    AnimWorld w;
    Animation& anim = w.door.addComponent<Animation>();
    anim.setPlayAutomatically(false);
    // Both clips hold a fixed height, 0 and 2, so the door's height during the fade shows the
    // weights and nothing else.
    anim.addClip(slide("Closed", {0, 0, 0}, {0, 0, 0}, WrapMode::Loop));
    anim.addClip(slide("Open", {0, 2, 0}, {0, 2, 0}, WrapMode::ClampForever));
    w.door.setActive(true);
    anim.play("Closed");
    w.frames(1);
    ASSERT_TRUE(anim.crossFade("Open"));
    // Half of the 0.3 s fade, so both weights are 0.5 and the height is 0.5 x 0 + 0.5 x 2 = 1.
    w.frames(9);  // 0.15 s
    EXPECT_NEAR(anim.weight("Open"), 0.5f, 1e-3f);
    EXPECT_NEAR(anim.weight("Closed"), 0.5f, 1e-3f);
    EXPECT_NEAR(w.door.transform().localPosition().y, 1.0f, 1e-3f) << "the pose is the blend";
    w.frames(9);  // 0.30 s
    EXPECT_NEAR(anim.weight("Open"), 1.0f, 1e-3f);
    EXPECT_FALSE(anim.isPlaying("Closed")) << "faded out clips stop";
    EXPECT_NEAR(w.door.transform().localPosition().y, 2.0f, 1e-3f);
}

// Two states joined by one bool: true leads from Idle to Shown and false leads back. No default
// state is set here; the tests find the animator in Idle, the first in the list.
AnimatorControllerRef buttonController() {
    AnimatorController c;
    c.name = "Screen";
    c.parameters["Button"] = false;
    c.states = {{"Idle", slide("Idle", {0, 0, 0}, {0, 0, 0})},
                {"Shown", slide("Show", {0, 0, 0}, {5, 0, 0})}};
    c.transitions = {{"Idle", "Shown", "Button", true}, {"Shown", "Idle", "Button", false}};
    return makeAsset<AnimatorController>(c);
}

TEST(Animator, BoolParameterSwitchesState) {
    AnimWorld w;
    Animator& animator = w.door.addComponent<Animator>();
    animator.setController(buttonController());
    w.door.setActive(true);
    w.frames(1);
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_FALSE(animator.getBool("Button"));

    animator.setBool("Button", true);
    EXPECT_TRUE(animator.getBool("Button"));
    w.frames(30);
    EXPECT_EQ(animator.currentState(), "Shown");
    // The Shown clip moves x by 5 in 1 s, so 30 frames give 2.5. The frame that switches state
    // must already advance the new clip: one frame less would be about 0.08 short, far outside the
    // tolerance.
    EXPECT_NEAR(w.door.transform().localPosition().x, 2.5f, 1e-3f);

    animator.setBool("Button", false);
    w.frames(1);
    // One frame is enough to go back, although the Shown clip is only half played; a transition
    // does not wait for the clip to end.
    EXPECT_EQ(animator.currentState(), "Idle");
}

TEST(Animator, UnknownParameterIsLoggedAndReadsFalse) {
    AnimWorld w;
    Animator& animator = w.door.addComponent<Animator>();
    animator.setController(buttonController());
    // The name is misspelt on purpose. The door is never activated and no frame runs, so the log
    // line comes from the parameter calls themselves.
    animator.setBool("Buton", true);
    EXPECT_FALSE(animator.getBool("Buton"));
    EXPECT_TRUE(w.engine.log().contains("Parameter 'Buton' does not exist"));
}

TEST(AnimTypes, Register) {
    TypeRegistry registry;
    registerAnimTypes(registry);
    const ComponentType* anim = registry.find("Animation");
    ASSERT_NE(anim, nullptr);
    // Scene files refer to these fields by name, and the asset type tells which kind of asset a
    // field takes.
    EXPECT_EQ(anim->findField("clips")->assetType, "AnimationClip");
    EXPECT_NE(anim->findOperation("crossFade"), nullptr);
    EXPECT_EQ(registry.find("Animator")->findField("controller")->assetType, "AnimatorController");
}

}  // namespace
