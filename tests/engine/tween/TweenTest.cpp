/*
 * Checks single tweens from creation to their end: the value at a given time, loops, clocks,
 * delays, killing, and the targets they can drive. Each test makes tweens through TweenSystem,
 * advances the engine in fixed frames and compares the target with numbers worked out by hand.
 * Linear easing is set wherever a value is read midway, so that half the time means half the way.
 * Parameterised suites cover loop types and rotation modes, where one test body serves many cases.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::SceneObject;
using engine::UpdateClock;

namespace {

// Names each parameterised test after its case, for any parameter type with a name member, so both
// suites below can share it.
struct CaseName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& param) const {
        return param.param.name;
    }
};

// An engine with the tween system, run in frames of 1/20 s so times land on round numbers.
struct TweenWorld : ::testing::Test {
    engine::Engine engine;
    engine::TweenSystem& tweens = engine::TweenSystem::install(engine);
    // A reference into the scene, which belongs to the engine; the tests use it as the usual
    // target.
    SceneObject& object = engine.scene().createObject("O");

    void run(double seconds) {
        // Works in whole frames: 1.25 s becomes 25. Rounding keeps a product just below a whole
        // number from dropping its last frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 20.0)); i < n; ++i) engine.frame(0.05);
    }
};

struct LoopCase {
    const char* name;
    // -1 runs without end, and 0 plays once just like 1.
    int loops;
    LoopType type;
    double at;
    float expected;
    // Whether the tween is still running at that time. The test also derives the expected number
    // of completions from it.
    bool active;
};

// TweenWorld already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class TweenLoops : public TweenWorld, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAtTimeFollowsTheLoopType) {
    float value = 0.0f;
    int completions = 0;
    engine::Tween t = tweens.floatTo(&value, 1.0f, 1.0f)
                          .setEase(Ease::Linear)
                          .setLoops(GetParam().loops, GetParam().type)
                          .onComplete([&] { ++completions; });
    run(GetParam().at);
    EXPECT_NEAR(value, GetParam().expected, 1e-3f);
    EXPECT_EQ(t.isActive(), GetParam().active);
    // A finished tween reports once for all its loops together, and a running one has not reported
    // at all, not even at the end of a loop.
    EXPECT_EQ(completions, GetParam().active ? 0 : 1);
}

// One loop lasts 1 s and goes from 0 to 1. At 1.25 s a yoyo is a quarter into its way back, 0.75,
// while a restart is at 0.25 again. Incremental stacks the loops: two full ones and a half make
// 2.5. The endless yoyo at 11.25 s is in its twelfth loop, which runs backwards, hence 0.75.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoops,
    ::testing::Values(LoopCase{"YoyoGoesBack", 2, LoopType::Yoyo, 1.25, 0.75f, true},
                      LoopCase{"YoyoEndsAtStart", 2, LoopType::Yoyo, 2.5, 0.0f, false},
                      LoopCase{"RestartJumps", 2, LoopType::Restart, 1.25, 0.25f, true},
                      LoopCase{"RestartEndsAtEnd", 2, LoopType::Restart, 2.5, 1.0f, false},
                      LoopCase{"IncrementalAdds", 3, LoopType::Incremental, 2.5, 2.5f, true},
                      LoopCase{"IncrementalEndsAfterAll", 3, LoopType::Incremental, 3.5, 3.0f, false},
                      LoopCase{"EndlessRunsOn", -1, LoopType::Restart, 10.5, 0.5f, true},
                      LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, 11.25, 0.75f, true},
                      LoopCase{"ZeroPlaysOnce", 0, LoopType::Yoyo, 1.5, 1.0f, false},
                      LoopCase{"OnePlaysOnce", 1, LoopType::Restart, 1.5, 1.0f, false}),
    CaseName());

TEST_F(TweenWorld, RealTimeTweensRunAtTimeScaleZeroAndGameTimeOnesStand) {
    float real = 0.0f, game = 0.0f;
    bool realDone = false;
    tweens.floatTo(&real, 1.0f, 1.0f).setUpdate(UpdateClock::Real).onComplete([&] { realDone = true; });
    tweens.floatTo(&game, 1.0f, 1.0f);
    engine.time().setTimeScale(0.0f);
    run(1.2);
    EXPECT_TRUE(realDone);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_FLOAT_EQ(game, 0.0f);
    // The one left is the game-time tween: it is held up by the stopped clock, not ended.
    EXPECT_EQ(tweens.activeTweens(), 1u);
}

TEST_F(TweenWorld, AClockChosenAfterTheClocksDriftedApartCountsFromTheTweensStart) {
    engine.time().setTimeScale(0.5f);
    run(1.0);  // game time is now half of real time
    float real = 0.0f, game = 0.0f;
    // Choosing a clock must also take the start time from that clock. By now real time is at 1 s
    // and game time at 0.5 s, so a start kept from the wrong one would put the tween half a second
    // off.
    tweens.floatTo(&real, 1.0f, 1.0f).setEase(Ease::Linear).setUpdate(UpdateClock::Real);
    // Switched to real time and back, this tween must end up as if it had never been switched.
    // Half a real second is 0.25 s of game time at half speed.
    tweens.floatTo(&game, 1.0f, 1.0f)
        .setEase(Ease::Linear)
        .setUpdate(UpdateClock::Real)
        .setUpdate(UpdateClock::Game);
    run(0.5);
    EXPECT_NEAR(real, 0.5f, 1e-3f);
    EXPECT_NEAR(game, 0.25f, 1e-3f);
}

TEST_F(TweenWorld, KillStopsWithoutCompleting) {
    bool completed = false;
    tweens.localMove(object, {10, 0, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] { completed = true; });
    tweens.scale(object, {2, 2, 2}, 1.0f);
    run(0.5);
    // Returns how many tweens were ended: the move and the scale both have this object as target.
    EXPECT_EQ(tweens.kill(object), 2);
    run(1.0);
    EXPECT_FALSE(completed);
    // Still at 5, halfway to 10, although another second has passed: a plain kill leaves the
    // target where it is.
    EXPECT_NEAR(object.transform().localPosition().x, 5.0f, 1e-3f);
    EXPECT_EQ(tweens.activeTweens(), 0u);
}

TEST_F(TweenWorld, KillWithCompleteJumpsToTheEndAndNotifies) {
    bool completed = false;
    tweens.localMove(object, {10, 0, 0}, 1.0f).onComplete([&] { completed = true; });
    run(0.2);
    // With true, the target is set to its end value and onComplete runs before kill returns, so no
    // further frame is needed.
    EXPECT_EQ(tweens.kill(object, true), 1);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 10.0f);
}

// Killing goes by the exact target. A tween of another object survives, and so does one of a
// component on the same object.
TEST_F(TweenWorld, KillMatchesOnlyItsTarget) {
    SceneObject& other = engine.scene().createObject("Other");
    auto& group = object.addComponent<engine::CanvasGroup>();
    tweens.localMove(other, {1, 0, 0}, 1.0f);
    tweens.fade(group, 0.0f, 1.0f);
    tweens.scale(object, {2, 2, 2}, 1.0f);
    EXPECT_EQ(tweens.kill(object), 1);  // the fade's target is the group, not the object
    EXPECT_EQ(tweens.activeTweens(), 2u);
    EXPECT_EQ(tweens.kill(group), 1);
}

TEST_F(TweenWorld, ADestroyedTargetEndsItsTweensQuietly) {
    bool completed = false;
    tweens.localMove(object, {1, 0, 0}, 1.0f).onComplete([&] { completed = true; });
    run(0.25);
    // The tween still has 0.75 s to go. It must drop out by itself, without onComplete and without
    // anyone calling kill.
    object.destroy();
    run(1.0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.activeTweens(), 0u);
}

TEST_F(TweenWorld, DelayHoldsTheStartAndOnStartFiresOnceAfterIt) {
    int starts = 0;
    object.transform().setLocalPosition({1, 0, 0});
    tweens.localMove(object, {3, 0, 0}, 1.0f).setEase(Ease::Linear).setDelay(0.5f).onStart([&] { ++starts; });
    // Stops one frame short of the 0.5 s delay.
    run(0.45);
    EXPECT_EQ(starts, 0);
    // The start value is read when the delay ends, not when the tween was made.
    object.transform().setLocalPosition({2, 0, 0});
    // Brings the clock to 1.0 s, halfway through the tween proper. From the new start of 2 towards
    // 3 that is 2.5; from the old start of 1 it would have been 2.
    run(0.55);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(object.transform().localPosition().x, 2.5f, 1e-3f);
    run(1.0);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenWorld, ZeroDurationJumpsToTheEnd) {
    // One frame must be enough, and the end value must arrive exactly, which is why the check
    // compares without a tolerance.
    tweens.scale(object, {0, 0, 0}, 0.0f);
    run(0.05);
    EXPECT_EQ(object.transform().localScale(), glm::vec3(0.0f));
}

TEST_F(TweenWorld, SetFromStartsThereInsteadOfTheCurrentValue) {
    // The object already stands at the target rotation, so without setFrom nothing would turn.
    // From 90 degrees to 0, half the time leaves 45.
    tweens.localRotate(object, {0, 0, 0}, 1.0f).setFrom(glm::vec3(0, 0, 90)).setEase(Ease::Linear);
    run(0.5);
    EXPECT_NEAR(object.transform().localEulerAngles().z, 45.0f, 0.05f);
}

struct RotationCase {
    const char* name;
    RotateMode mode;
    glm::vec3 startEuler;
    // Read according to the mode: an end rotation for the two Fast modes, an amount to turn by for
    // the two AxisAdd modes.
    glm::vec3 value;
    double at;
    glm::vec3 expectedEuler;
};

class TweenRotation : public TweenWorld, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(TweenRotation, ModeDecidesThePath) {
    const RotationCase& c = GetParam();
    object.transform().setLocalEulerAngles(c.startEuler);
    tweens.localRotate(object, c.value, 1.0f, c.mode).setEase(Ease::Linear);
    run(c.at);
    const glm::quat expected = engine::math::fromEuler(c.expectedEuler);
    // A quaternion and its negative describe the same rotation, so the size of the dot product is
    // compared: 1 means the same orientation. Comparing Euler angles could fail on equal rotations
    // written differently.
    EXPECT_NEAR(std::abs(glm::dot(object.transform().localRotation(), expected)), 1.0f, 1e-4f)
        << object.transform().localEulerAngles().x << ", " << object.transform().localEulerAngles().y << ", "
        << object.transform().localEulerAngles().z;
}

// From 350 to 10 degrees is 20 degrees the short way, so halfway lies 10 degrees on, at 0. The two
// AxisAdd cases start from a tilt of 90 degrees about x, so that turning about the object's own
// axes and about the world's are different things.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenRotation,
    ::testing::Values(
        // 350 -> 10 the short way passes 0, not 180.
        RotationCase{"FastShortestWay", RotateMode::Fast, {0, 350, 0}, {0, 10, 0}, 0.5, {0, 0, 0}},
        RotationCase{"FastEnds", RotateMode::Fast, {0, 0, -15}, {0, 0, 15}, 1.0, {0, 0, 15}},
        // 0 -> 720 by the numbers: a quarter of the way is half a turn.
        RotationCase{"Beyond360Spins", RotateMode::FastBeyond360, {0, 0, 0}, {0, 720, 0}, 0.25, {0, 180, 0}},
        RotationCase{"LocalAxisAdd", RotateMode::LocalAxisAdd, {90, 0, 0}, {0, 0, 90}, 1.0, {90, 0, 90}},
        RotationCase{"WorldAxisAdd", RotateMode::WorldAxisAdd, {90, 0, 0}, {0, 90, 0}, 1.0, {90, 90, 0}}),
    CaseName());

TEST_F(TweenWorld, WorldMoveAndRotateWorkInWorldSpace) {
    SceneObject& parent = engine.scene().createObject("P");
    parent.transform().setPosition({10, 0, 0});
    // The parent is both moved and turned, so the child's local and world values differ and a
    // tween that wrote local ones would miss the target.
    parent.transform().setEulerAngles({0, 90, 0});
    SceneObject& child = parent.createChild("C");
    tweens.move(child, {0, 0, 5}, 1.0f);
    tweens.rotate(child, {0, 0, 0}, 1.0f);
    run(1.0);
    EXPECT_NEAR(glm::distance(child.transform().position(), glm::vec3(0, 0, 5)), 0.0f, 1e-4f);
    // The quaternion takes w first, so this is the identity: the child ends unrotated in the world
    // although its parent is turned by 90 degrees.
    EXPECT_NEAR(std::abs(glm::dot(child.transform().rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-4f);
}

TEST_F(TweenWorld, UiTweensMoveAnchorsAndFadeGroups) {
    auto& rect = object.addComponent<engine::RectTransform>();
    auto& group = object.addComponent<engine::CanvasGroup>();
    // The depth of 4 is there to show that the two-dimensional move leaves z alone.
    rect.setAnchoredPosition3D({0, 0, 4});
    tweens.anchorMove(rect, {100, -50}, 1.0f).setEase(Ease::Linear);
    tweens.fade(group, 0.0f, 1.0f).setEase(Ease::Linear);
    run(0.5);
    EXPECT_NEAR(rect.anchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition().y, -25.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition3D().z, 4.0f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-3f);
    // The first move also has 0.5 s left, so both tweens reach their ends together at different
    // points. The result shows that the one made later has the last word.
    tweens.anchorMove3D(rect, {0, 0, 0}, 0.5f);
    run(0.5);
    EXPECT_EQ(rect.anchoredPosition3D(), glm::vec3(0.0f));
}

TEST_F(TweenWorld, GetterSetterTweensAndTheirOwner) {
    float stored = 2.0f;
    auto& owner = object.addComponent<engine::CanvasGroup>();
    // Such a tween has no object of its own to watch, so the last argument names an owner whose
    // destruction ends it.
    tweens.floatTo([&] { return stored; }, [&](float v) { stored = v; }, 4.0f, 1.0f, &owner)
        .setEase(Ease::Linear);
    run(0.5);
    EXPECT_NEAR(stored, 3.0f, 1e-3f);
    owner.destroy();
    run(1.0);
    // Halfway from 2 to 4, and unchanged since the owner went: the setter is no longer called.
    EXPECT_NEAR(stored, 3.0f, 1e-3f);
    EXPECT_EQ(tweens.activeTweens(), 0u);
}

// Changes the set of tweens from inside the callbacks that run while it is being updated: one
// tween starts another as it completes, and one kills itself as it starts.
TEST_F(TweenWorld, CallbacksMayStartAndKillTweens) {
    float a = 0.0f, b = 0.0f;
    engine::Tween second;
    tweens.floatTo(&a, 1.0f, 0.5f).onComplete([&] {
        second = tweens.floatTo(&b, 1.0f, 0.5f).setEase(Ease::Linear);
    });
    // Aims at the same value as the second tween but towards -1. If it survived its own onStart,
    // it would still be pulling on b during the last check.
    engine::Tween doomed = tweens.floatTo(&b, -1.0f, 5.0f);
    doomed.onStart([&] { doomed.kill(); });
    run(0.5);
    EXPECT_TRUE(second.isActive());
    EXPECT_FALSE(doomed.isActive());
    run(0.25);
    // The second tween began when the first ended, at 0.5 s, and is now halfway through its own
    // half second.
    EXPECT_NEAR(b, 0.5f, 1e-3f);
}

}  // namespace
