/*
 * Checks the tween presets that scene objects carry: which pose they take on activation, where
 * they end, which clock they follow, and what a second activation does to a running tween. Single
 * tests cover the defaults and oddities of one preset, and two parameter tables put the same
 * question to many presets. In the tables a make function builds and configures the object, and
 * the test body alone activates it, since activation starts the tween. The last test checks the
 * names by which scene data selects a tween kind.
 */
#include "game/ui_animation/PathTweener.h"
#include "game/ui_animation/RectTweener.h"
#include "game/ui_animation/ScaleTween.h"
#include "game/ui_animation/TransformTweener.h"
#include "game/ui_animation/TweenManager.h"
#include "game/ui_animation/TweenManager3D.h"
#include "game/ui_animation/btnShine.h"
#include "tests/game/ui_animation/UiAnimationWorld.h"

#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <functional>
#include <string>

using ui_animation_test::UiAnimationWorld;

namespace {

// Adds nothing of its own. It gives the tests their suite name, and GoogleTest builds a fresh
// world for each of them.
struct TweenPresets : UiAnimationWorld {};

TEST_F(TweenPresets, DefaultTweenManagerSnapsYToZeroKeepsXAndHoldsThePose) {
    engine::SceneObject& panel = element("Panel", {30.0f, 40.0f});
    panel.addComponent<TweenManager>();
    panel.setActive(true);
    // Checked before a frame has run: activation itself drops y from 40 to 0 and leaves the x of
    // 30 alone.
    EXPECT_EQ(rectOf(panel).anchoredPosition(), glm::vec2(30.0f, 0.0f));
    seconds(0.5);
    EXPECT_EQ(rectOf(panel).anchoredPosition(), glm::vec2(30.0f, 0.0f));
    // kill() returns how many tweens it ended, so it doubles as a count. At 0.5 s the 1 s tween is
    // still running although the pose does not change.
    EXPECT_EQ(tweens.kill(rectOf(panel)), 1) << "the pose is held by a running 1 s tween";
}

TEST_F(TweenPresets, TweenManagerAuthoredXAndYMoveBetweenTheirValues) {
    engine::SceneObject& panel = element("Panel", {30.0f, 40.0f});
    TweenManager& preset = panel.addComponent<TweenManager>();
    // x is animated only when asked for; the test above shows it untouched by default.
    preset.isX = true;
    preset.startX = -200.0f;
    preset.endX = 0.0f;
    preset.startY = 100.0f;
    preset.endY = 20.0f;
    panel.setActive(true);
    EXPECT_EQ(rectOf(panel).anchoredPosition(), glm::vec2(-200.0f, 100.0f));
    seconds(0.5);
    // Halfway between -200 and 0. At 200 units a second the tolerance of 4 allows 0.02 s of slip,
    // and the 2 on y allows 0.025 s at 80 units a second.
    EXPECT_NEAR(rectOf(panel).anchoredPosition().x, -100.0f, 4.0f) << "linear by default";
    EXPECT_NEAR(rectOf(panel).anchoredPosition().y, 60.0f, 2.0f);
    // 1.1 s in all, past the 1 s duration, so the end values must be exact.
    seconds(0.6);
    EXPECT_EQ(rectOf(panel).anchoredPosition(), glm::vec2(0.0f, 20.0f));
}

TEST_F(TweenPresets, TweenManagerDelayedChannelsWaitInTheirStartPose) {
    engine::SceneObject& panel = element("Panel");
    TweenManager& preset = panel.addComponent<TweenManager>();
    preset.isScale = true;
    // Both delays are set to the same length, so one sample before and one after it cover scale
    // and position together.
    preset.delayDuration = 0.5f;
    preset.positionDelay = 0.5f;
    preset.startY = 300.0f;
    panel.setActive(true);
    // At 0.4 s both delays are still running, yet scale 2 and y 300 are in place: the start pose
    // is applied at activation, not when the delay ends.
    seconds(0.4);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(rectOf(panel).anchoredPosition().y, 300.0f);
    // 1.6 s in total, which covers the 0.5 s delay plus the 1 s tween.
    seconds(1.2);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(rectOf(panel).anchoredPosition().y, 0.0f);
}

TEST_F(TweenPresets, TweenManagerWithoutACanvasGroupSkipsTheFade) {
    engine::SceneObject& panel = element("Panel");
    // No CanvasGroup is added, so there is no alpha to animate. The missing component must cost
    // only the fade and leave the position tween running.
    panel.addComponent<TweenManager>().isFade = true;
    panel.setActive(true);
    EXPECT_EQ(tweens.activeTweens(), 1u) << "only the position channel";
}

// A preset, its element made ready to play, and how far its tween has come (0 at the start pose,
// 1 at the end pose).
struct ClockCase {
    const char* name;
    // Builds and configures the object but leaves it for the test to activate, so that the start
    // pose can be checked at a known moment.
    std::function<engine::SceneObject&(UiAnimationWorld&)> make;
    // Maps whatever the preset animates onto 0 to 1, so one test body can judge scales, angles,
    // positions and alpha alike.
    std::function<float(const engine::SceneObject&)> progress;
    bool movesWhilePaused;
};

class PresetClock : public UiAnimationWorld, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(PresetClock, RealTimePresetsMoveOnAPausedScreenAndGameTimeOnesFreeze) {
    // Paused before the object is made, so no game time can pass between activation and the first
    // check.
    pause();
    engine::SceneObject& o = GetParam().make(*this);
    o.setActive(true);
    // The start pose is due at once for both kinds of preset, even with the game clock stopped.
    EXPECT_NEAR(GetParam().progress(o), 0.0f, 1e-4f);
    // Longer than the tweens in the table, so a preset on real time has finished and one on game
    // time has had every chance to move.
    seconds(2.5);
    if (GetParam().movesWhilePaused)
        EXPECT_NEAR(GetParam().progress(o), 1.0f, 1e-4f);
    else
        EXPECT_NEAR(GetParam().progress(o), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    TweenPresets, PresetClock,
    ::testing::Values(
        ClockCase{"TweenManagerScale",
                  [](UiAnimationWorld& w) -> engine::SceneObject& {
                      engine::SceneObject& o = w.element("Panel");
                      // The scale runs from 2 down to 1, hence progress is 2 - x: 0 at scale 2 and
                      // 1 at scale 1.
                      o.addComponent<TweenManager>().isScale = true;
                      return o;
                  },
                  [](const engine::SceneObject& o) { return 2.0f - o.transform().localScale().x; }, true},
        ClockCase{
            "TweenManagerFade",
            [](UiAnimationWorld& w) -> engine::SceneObject& {
                engine::SceneObject& o = w.element("Panel");
                // The fade needs this component; without it the preset skips the channel. Alpha
                // falls from 1 to 0, so progress is 1 - alpha.
                o.addComponent<engine::CanvasGroup>();
                o.addComponent<TweenManager>().isFade = true;
                return o;
            },
            [](const engine::SceneObject& o) { return 1.0f - o.require<engine::CanvasGroup>().alpha(); },
            true},
        ClockCase{"RectTweenerPosition",
                  [](UiAnimationWorld& w) -> engine::SceneObject& {
                      engine::SceneObject& o = w.element("Card");
                      RectTweener& p = o.addComponent<RectTweener>();
                      p.tweenType = TweenType::Position;
                      // The start vector is left at its default of zero, so x / 100 is the
                      // progress directly.
                      p.endVector = {100.0f, 0.0f, 0.0f};
                      return o;
                  },
                  [](const engine::SceneObject& o) {
                      return UiAnimationWorld::rectOf(o).anchoredPosition().x / 100.0f;
                  },
                  true},
        ClockCase{"TransformTweenerRotation",
                  [](UiAnimationWorld& w) -> engine::SceneObject& {
                      engine::SceneObject& o = w.thing("Wheel");
                      TransformTweener& p = o.addComponent<TransformTweener>();
                      p.tweenType = TweenType::Rotation;
                      // Must be set: without a duration this preset jumps to its end in the first
                      // frame, and the case would say nothing about the clock.
                      p.duration = 1.0f;
                      p.endVector = {0.0f, 90.0f, 0.0f};
                      return o;
                  },
                  [](const engine::SceneObject& o) { return o.transform().localEulerAngles().y / 90.0f; },
                  true},
        ClockCase{"ScaleTween",
                  [](UiAnimationWorld& w) -> engine::SceneObject& {
                      engine::SceneObject& o = w.element("Badge");
                      ScaleTween& p = o.addComponent<ScaleTween>();
                      p.isX = true;
                      p.startX = 1.0f;
                      p.endX = 2.0f;
                      // A looping tween would be somewhere on its way after 2.5 s. Switched off,
                      // it rests at its end, where progress reads 1.
                      p.isLoop = false;
                      return o;
                  },
                  [](const engine::SceneObject& o) { return o.transform().localScale().x - 1.0f; }, true},
        ClockCase{"btnShine",
                  [](UiAnimationWorld& w) -> engine::SceneObject& {
                      engine::SceneObject& o = w.element("Shine");
                      btnShine& p = o.addComponent<btnShine>();
                      p.isX = true;
                      p.startX = -50.0f;
                      p.endX = 50.0f;
                      // Looping is off here for the same reason. x runs from -50 to 50, so (x +
                      // 50) / 100 gives 0, 0.5 and 1 at the start, middle and end.
                      p.isLoop = false;
                      return o;
                  },
                  [](const engine::SceneObject& o) {
                      return (UiAnimationWorld::rectOf(o).anchoredPosition().x + 50.0f) / 100.0f;
                  },
                  true},
        ClockCase{"TweenManager3D",
                  [](UiAnimationWorld& w) -> engine::SceneObject& {
                      engine::SceneObject& o = w.thing("Crate");
                      TweenManager3D& p = o.addComponent<TweenManager3D>();
                      // Position falls from y 10 to the default end of 0, so progress is 1 - y /
                      // 10. The scale channel runs beside it but is not measured.
                      p.startY = 10.0f;
                      p.isScale = true;
                      return o;
                  },
                  [](const engine::SceneObject& o) { return 1.0f - o.transform().localPosition().y / 10.0f; },
                  false},
        ClockCase{"PathTweener",
                  [](UiAnimationWorld& w) -> engine::SceneObject& {
                      engine::SceneObject& point = w.thing("Point");
                      // The only point of the path, 8 units along z from where the boat stands. On
                      // a paused screen the boat must stay at z 0, which reads as progress 0.
                      point.transform().setPosition({0.0f, 0.0f, 8.0f});
                      engine::SceneObject& o = w.thing("Boat");
                      o.addComponent<PathTweener>().pathTransforms = {point};
                      return o;
                  },
                  [](const engine::SceneObject& o) { return o.transform().position().z / 8.0f; }, false}),
    [](const auto& c) { return std::string(c.param.name); });

// Activating twice while an endless tween runs: the presets that kill first keep one tween, the
// others stack a second one on the same property.
struct ReactivationCase {
    const char* name;
    std::function<engine::SceneObject&(UiAnimationWorld&)> make;
    // Ends the tweens on the target this preset uses and returns their number.
    std::function<int(UiAnimationWorld&, engine::SceneObject&)> killOnTarget;
    // 1 if the first tween was ended before the second began, 2 if both run on side by side.
    int tweensAfterTwoActivations;
};

class Reactivation : public UiAnimationWorld, public ::testing::WithParamInterface<ReactivationCase> {};

TEST_P(Reactivation, KillsOrDoublesAsThePresetSays) {
    engine::SceneObject& o = GetParam().make(*this);
    o.setActive(true);
    // Lets the first tween get going before the object is switched off and on again.
    seconds(0.2);
    o.setActive(false);
    o.setActive(true);
    seconds(0.2);
    // Counting by killing tells only how many tweens were left. Whether the first was ended on
    // deactivation or on the next activation does not show here.
    EXPECT_EQ(GetParam().killOnTarget(*this, o), GetParam().tweensAfterTwoActivations);
}

// Named functions because several cases share them. Position, scale and rotation presets are
// counted on the scene object.
int killObject(UiAnimationWorld& w, engine::SceneObject& o) {
    return w.tweens.kill(o);
}
// A fade is counted on the CanvasGroup, whose alpha it drives. require() expects the component to
// be there, so the case has to add it.
int killGroup(UiAnimationWorld& w, engine::SceneObject& o) {
    return w.tweens.kill(o.require<engine::CanvasGroup>());
}

INSTANTIATE_TEST_SUITE_P(
    TweenPresets, Reactivation,
    ::testing::Values(ReactivationCase{"TweenManagerLoopingPosition",
                                       [](UiAnimationWorld& w) -> engine::SceneObject& {
                                           engine::SceneObject& o = w.element("Panel");
                                           TweenManager& p = o.addComponent<TweenManager>();
                                           // This flag loops the position channel; the fade case
                                           // below uses isLoop instead. The two are separate
                                           // switches.
                                           p.isLoopable = true;
                                           p.startY = 50.0f;
                                           return o;
                                       },
                                       killObject, 1},
                      ReactivationCase{"TweenManagerEndlessFade",
                                       [](UiAnimationWorld& w) -> engine::SceneObject& {
                                           engine::SceneObject& o = w.element("Panel");
                                           o.addComponent<engine::CanvasGroup>();
                                           TweenManager& p = o.addComponent<TweenManager>();
                                           // Position is on by default and is switched off so that
                                           // the fade is the only channel running.
                                           p.isPosition = false;
                                           p.isFade = true;
                                           p.isLoop = true;
                                           return o;
                                       },
                                       killGroup, 2},
                      ReactivationCase{"RectTweenerLoop",
                                       [](UiAnimationWorld& w) -> engine::SceneObject& {
                                           engine::SceneObject& o = w.element("Card");
                                           RectTweener& p = o.addComponent<RectTweener>();
                                           // The tween kind is left at its default, which is
                                           // scale, so this loops from scale 0 to 1.
                                           p.isLoop = true;
                                           p.endVector = glm::vec3(1.0f);
                                           return o;
                                       },
                                       killObject, 1},
                      ReactivationCase{"TransformTweenerLoop",
                                       [](UiAnimationWorld& w) -> engine::SceneObject& {
                                           engine::SceneObject& o = w.thing("Wheel");
                                           TransformTweener& p = o.addComponent<TransformTweener>();
                                           p.isLoop = true;
                                           // Needed so that the loop has a length; a preset
                                           // without a duration goes straight to its end value.
                                           p.duration = 1.0f;
                                           p.endVector = glm::vec3(1.0f);
                                           return o;
                                       },
                                       killObject, 1},
                      ReactivationCase{"ScaleTweenEndless",
                                       [](UiAnimationWorld& w) -> engine::SceneObject& {
                                           engine::SceneObject& o = w.element("Badge");
                                           // Looping is left at its default here, while the clock
                                           // table has to switch it off for the same preset.
                                           o.addComponent<ScaleTween>().isX = true;
                                           return o;
                                       },
                                       killObject, 2},
                      ReactivationCase{"btnShineEndless",
                                       [](UiAnimationWorld& w) -> engine::SceneObject& {
                                           engine::SceneObject& o = w.element("Shine");
                                           o.addComponent<btnShine>().isX = true;
                                           return o;
                                       },
                                       killObject, 2},
                      ReactivationCase{"TweenManager3D",
                                       [](UiAnimationWorld& w) -> engine::SceneObject& {
                                           engine::SceneObject& o = w.thing("Crate");
                                           // This one is not endless. 5 s simply outlasts the 0.4
                                           // s of the test, so the first tween is still running
                                           // when the second is counted.
                                           o.addComponent<TweenManager3D>().duration = 5.0f;
                                           return o;
                                       },
                                       killObject, 2}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TweenPresets, UnauthoredRectAndTransformTweenersCollapseTheirElement) {
    engine::SceneObject& card = element("Card");
    // The card starts at full size, so a zero found later must come from the tweener.
    card.transform().setLocalScale(glm::vec3(1.0f));
    card.addComponent<RectTweener>();
    engine::SceneObject& crate = thing("Crate");
    crate.addComponent<TransformTweener>();
    card.setActive(true);
    crate.setActive(true);
    // With no fields set the kind is scale and both vectors are zero, so the object shrinks to
    // nothing at activation and stays so when the tween has ended. A scene has to fill in the end
    // vector to keep its element visible.
    EXPECT_EQ(card.transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(crate.transform().localScale(), glm::vec3(0.0f));
    seconds(1.5);
    EXPECT_EQ(card.transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(crate.transform().localScale(), glm::vec3(0.0f));
}

TEST_F(TweenPresets, TransformTweenerWithoutADurationJumpsToItsEnd) {
    engine::SceneObject& crate = thing("Crate");
    TransformTweener& p = crate.addComponent<TransformTweener>();
    p.tweenType = TweenType::Position;
    p.startVector = {1.0f, 2.0f, 3.0f};
    p.endVector = {5.0f, 0.0f, 0.0f};
    crate.setActive(true);
    // The start vector is still shown for the moment between activation and the next frame, even
    // with no duration.
    EXPECT_EQ(crate.transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    // A single frame is enough to reach the end: with zero length there are no values in between.
    seconds(ui_animation_test::kFrame);
    EXPECT_EQ(crate.transform().localPosition(), glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(TweenPresets, ScaleTweenLeavesZAtZero) {
    engine::SceneObject& badge = element("Badge");
    badge.transform().setLocalScale(glm::vec3(1.0f));
    ScaleTween& p = badge.addComponent<ScaleTween>();
    // Only y is switched on. x therefore keeps its own scale of 1, while z is written as 0 from
    // the start, whatever it was before.
    p.isY = true;
    p.startY = 0.5f;
    p.endY = 1.5f;
    badge.setActive(true);
    EXPECT_EQ(badge.transform().localScale(), glm::vec3(1.0f, 0.5f, 0.0f));
    // The bounds on y are wide on purpose: they prove that it has left 0.5 and stays below 1.5
    // without fixing the easing curve.
    seconds(1.0);
    EXPECT_FLOAT_EQ(badge.transform().localScale().z, 0.0f);
    EXPECT_FLOAT_EQ(badge.transform().localScale().x, 1.0f);
    EXPECT_GT(badge.transform().localScale().y, 0.6f);
    EXPECT_LT(badge.transform().localScale().y, 1.5f);
}

}  // namespace

namespace {

// Scene data names the kind; a name mapped to another kind would animate the wrong property.
TEST(TweenTypeNames, EachNameReadsAsItsKind) {
    const std::pair<const char*, TweenType> cases[] = {
        {"Scale", TweenType::Scale}, {"Position", TweenType::Position}, {"Rotation", TweenType::Rotation}};
    const auto& values = tweenTypeEnumInfo().values;
    // The sizes are compared first, so a kind added to the table without a case here fails the
    // test instead of going unnoticed.
    ASSERT_EQ(values.size(), std::size(cases));
    for (const auto& entry : cases) {
        const std::string name = entry.first;
        // Looked up by name and not by position, so the order of the table does not matter.
        const auto it =
            std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
        // Has to be an ASSERT: going on with the end iterator would dereference nothing valid on
        // the next line.
        ASSERT_NE(it, values.end()) << name;
        EXPECT_EQ(it->second, static_cast<int>(entry.second)) << name;
    }
}

}  // namespace
