/*
 * Runs the decorative motion components in a bare engine scene and compares the rotations they
 * produce with ones worked out from the frame count or by the math helpers. The fixture creates
 * objects in code and steps the engine in fixed frames of 1/60 s, with no scene file involved. The
 * tests set a component's fields before the first frame, let the engine call its hooks, and then
 * read the object's transform. Two helpers carry the aiming tests: one places objects, the other
 * checks that one object points at another.
 */
#include "game/environment/Animatio.h"
#include "game/environment/Arrowm.h"
#include "game/environment/LookAtTargetController.h"
#include "game/environment/rotatingyaxis.h"
#include "game/environment/skyrotatingscript.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/engine/math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <string>

using engine::math::test::near;
using engine::math::test::sameAngles;
using engine::math::test::sameRotation;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Moves its object to a new place in its frame hook, before the after-frame turn.
class Mover : public engine::Component {
public:
    glm::vec3 to{0.0f};
    void onFrame() override { transform().setPosition(to); }
    static void describe(engine::TypeBuilder<Mover>& t) { t.name("Mover"); }
};

struct DecorativeMotion : ::testing::Test {
    engine::Engine engine;
    // The reference is taken from engine, so engine has to be declared first: members are
    // initialised in declaration order.
    engine::Scene& scene = engine.scene();

    engine::SceneObject& object(const std::string& name, glm::vec3 at = glm::vec3(0.0f)) {
        engine::SceneObject& o = scene.createObject(name);
        o.transform().setPosition(at);
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // The direction the object's own +Z points in, toward the target.
    static ::testing::AssertionResult faces(const engine::SceneObject& o, const engine::SceneObject& target) {
        // The two objects must not share a position, since a zero offset has no direction to
        // normalise. Just the forward axis is compared, so a roll about it would go unnoticed.
        const glm::vec3 wanted = glm::normalize(target.transform().position() - o.transform().position());
        return near(o.transform().forward(), wanted);
    }
};

struct SpinCase {
    const char* name;
    float startYaw;
};

class Spinner : public DecorativeMotion, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spinner, ComesRoundAfter360Frames) {
    rotatingyaxis& spin = object("Dish").addComponent<rotatingyaxis>();
    spin.x = GetParam().startYaw;
    frames(1);
    const glm::quat first = spin.transform().rotation();
    EXPECT_TRUE(sameAngles(spin.transform().eulerAngles(), {270.0f, GetParam().startYaw, 0.0f}));
    frames(360);
    // The object shows x as it was before the frame raised it by 1. From yaw 45, frame 1 shows 45
    // and leaves 46; frame 361 shows 405, the same turn as 45, and leaves 406. The field is not
    // wrapped at 360.
    EXPECT_FLOAT_EQ(spin.x, GetParam().startYaw + 361.0f);
    EXPECT_TRUE(sameRotation(spin.transform().rotation(), first));
    frames(90);
    EXPECT_TRUE(sameAngles(spin.transform().eulerAngles(), {270.0f, GetParam().startYaw + 90.0f, 0.0f}));
}

INSTANTIATE_TEST_SUITE_P(DecorativeMotion, Spinner,
                         ::testing::Values(SpinCase{"FromZero", 0.0f}, SpinCase{"FromAnAuthoredYaw", 45.0f},
                                           SpinCase{"FromANegativeYaw", -30.0f}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(DecorativeMotion, SkyTurnsHalfADegreeASecondAboutItsOwnZ) {
    engine::SceneObject& sky = object("Sky");
    // The starting yaw of 90 makes the sky's own Z differ from the world's Z, so a turn about the
    // wrong one is caught.
    sky.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    const glm::quat start = sky.transform().rotation();
    sky.addComponent<skyrotatingscript>();
    frames(120);
    // 120 frames are 2 seconds, so half a degree a second gives 1 degree. Multiplying on the right
    // applies that turn in the sky's own axes.
    EXPECT_TRUE(
        sameRotation(sky.transform().rotation(), start * engine::math::angleAxis(1.0f, {0.0f, 0.0f, 1.0f})));
}

TEST_F(DecorativeMotion, StoppedTimeStopsTheSkyButNotTheSpinnerOrTheArrow) {
    engine::SceneObject& sky = object("Sky");
    sky.addComponent<skyrotatingscript>();
    rotatingyaxis& spin = object("Dish").addComponent<rotatingyaxis>();
    engine::SceneObject& target = object("Zone", {10.0f, 0.0f, 0.0f});
    engine::SceneObject& arrow = object("Arrow", {0.0f, 0.0f, 0.0f});
    arrow.addComponent<Arrowm>().target = target;
    frames(30);
    const glm::quat skyBefore = sky.transform().rotation();
    const float yawBefore = spin.x;

    engine.time().setTimeScale(0.0f);
    // The target moves from +X to -Z while time stands still; an arrow that had stopped aiming
    // would still point along +X.
    target.transform().setPosition({0.0f, 0.0f, -10.0f});
    frames(30);
    EXPECT_TRUE(sameRotation(sky.transform().rotation(), skyBefore));
    // The spinner counts frames, not seconds, so 30 frames add 30 degrees even at time scale 0.
    EXPECT_FLOAT_EQ(spin.x, yawBefore + 30.0f);
    EXPECT_TRUE(faces(arrow, target));
}

struct AimCase {
    const char* name;
    glm::vec3 arrowAt, targetAt;
};

class GuideArrow : public DecorativeMotion, public ::testing::WithParamInterface<AimCase> {};

TEST_P(GuideArrow, FacesItsTargetEveryFrame) {
    engine::SceneObject& target = object("Zone", GetParam().targetAt);
    engine::SceneObject& arrow = object("Arrow", GetParam().arrowAt);
    arrow.addComponent<Arrowm>().target = target;
    frames(1);
    EXPECT_TRUE(faces(arrow, target));
}

TEST_P(GuideArrow, TheLookAtControllerFacesAtOnceWithoutSmoothing) {
    engine::SceneObject& target = object("Zone", GetParam().targetAt);
    engine::SceneObject& arrow = object("Arrow", GetParam().arrowAt);
    auto& look = arrow.addComponent<LookAtTargetController>();
    look.Target = target;
    look.smooth = false;
    frames(1);
    EXPECT_TRUE(faces(arrow, target));
}

// The offsets ask for a quarter turn to the side, a half turn straight back against the starting
// +Z, and a 45-degree slope downward.
INSTANTIATE_TEST_SUITE_P(DecorativeMotion, GuideArrow,
                         ::testing::Values(AimCase{"East", {0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}},
                                           AimCase{"Behind", {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, -7.0f}},
                                           AimCase{
                                               "BelowAndAhead", {0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 10.0f}}),
                         [](const auto& c) { return std::string(c.param.name); });

struct SmoothCase {
    const char* name;
    float damping;
    float fraction;  // of the way turned in one frame: frame time x damping, at most all of it
};

class SmoothTurn : public DecorativeMotion, public ::testing::WithParamInterface<SmoothCase> {};

TEST_P(SmoothTurn, TurnsByFrameTimeTimesDamping) {
    engine::SceneObject& target = object("Zone", {10.0f, 0.0f, 0.0f});
    engine::SceneObject& arrow = object("Arrow");
    auto& look = arrow.addComponent<LookAtTargetController>();
    look.Target = target;
    look.damping = GetParam().damping;
    // Unrotated, the arrow looks along +Z and the target lies along +X, so the full turn is 90
    // degrees; at a fraction of 0.1 one frame covers 9 of them.
    const glm::quat start = arrow.transform().rotation();
    const glm::quat wanted = engine::math::lookRotation({1.0f, 0.0f, 0.0f});
    frames(1);
    EXPECT_TRUE(
        sameRotation(arrow.transform().rotation(), engine::math::slerp(start, wanted, GetParam().fraction)));
}

// At 1/60 s a frame, damping 6 gives 0.1 and damping 0 leaves the arrow where it was. Damping 120
// gives 2, which is limited to 1 so that the turn does not overshoot.
INSTANTIATE_TEST_SUITE_P(DecorativeMotion, SmoothTurn,
                         ::testing::Values(SmoothCase{"DefaultDamping", 6.0f, 0.1f},
                                           SmoothCase{"NoDamping", 0.0f, 0.0f},
                                           SmoothCase{"FastDampingArrivesAtOnce", 120.0f, 1.0f}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(DecorativeMotion, TheLookAtTurnFollowsTheTargetsMoveInTheSameFrame) {
    engine::SceneObject& target = object("Zone", {10.0f, 0.0f, 0.0f});
    // The target jumps to the opposite side during the frame, so aiming at its old place would
    // point the arrow exactly the wrong way.
    target.addComponent<Mover>().to = {-10.0f, 0.0f, 0.0f};
    engine::SceneObject& arrow = object("Arrow");
    auto& look = arrow.addComponent<LookAtTargetController>();
    look.Target = target;
    look.smooth = false;
    frames(1);
    EXPECT_TRUE(faces(arrow, target)) << "it turns after every frame hook has run";
}

TEST_F(DecorativeMotion, TheLookAtControllerWithoutATargetStaysPut) {
    engine::SceneObject& arrow = object("Arrow");
    // A yaw other than 0 makes a reset to no rotation visible.
    arrow.transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    const glm::quat start = arrow.transform().rotation();
    // This controller never gets a target, and the second one loses its target to destroy() before
    // the first frame; neither may turn the arrow.
    arrow.addComponent<LookAtTargetController>();
    engine::SceneObject& gone = object("Gone", {5.0f, 0.0f, 0.0f});
    arrow.addComponent<LookAtTargetController>().Target = gone;
    gone.destroy();
    frames(5);
    EXPECT_TRUE(sameRotation(arrow.transform().rotation(), start));
}

TEST_F(DecorativeMotion, AnimatioDoesNothing) {
    engine::SceneObject& o = object("Thing", {1.0f, 2.0f, 3.0f});
    o.addComponent<Animatio>();
    frames(3);
    EXPECT_TRUE(near(o.transform().position(), {1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(engine::typeOf<Animatio>().hooks, 0u) << "no frame hook at all";
}

}  // namespace
