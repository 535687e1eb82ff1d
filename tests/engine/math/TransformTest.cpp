/*
 * Checks that a transform's local values, its world pose, its direction vectors and its matrices
 * tell the same story, alone and under a parent. Poses are set through one method and read back
 * through others, so a mistake in composing or undoing the parent shows up as a wrong point or
 * angle. The parented tests share a fixture whose parent is moved, turned and scaled at once. The
 * last test covers the change counter, which has to rise with each listed setter and stay put
 * through the listed reads.
 */
#include "engine/math/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "MathTestUtil.h"

namespace engine {
namespace {

using math::test::inDegreeRange;
using math::test::near;
using math::test::sameAngles;
using math::test::sameRotation;

TEST(TransformTest, PositiveHeadingTurnsForwardEast) {
    Transform t;
    t.rotate(glm::vec3(0, 90, 0));
    EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(t.right(), {0, 0, -1}));
    EXPECT_TRUE(near(t.up(), {0, 1, 0}));
    // This overload takes an axis and degrees, and adds to the turn already made: 90 - 45 leaves a
    // heading of 45.
    t.rotate(glm::vec3(0, 1, 0), -45.0f);
    EXPECT_TRUE(near(t.forward(), {0.70710678f, 0, 0.70710678f}));
    EXPECT_TRUE(sameAngles(t.eulerAngles(), {0, 45, 0}));
}

// X over a full turn: up to 90, back down to 0 with the heading flipped, then through 270 and home.
float expectedPitch(int step) {
    if (step <= 90) return static_cast<float>(step);
    // Step 120 reads as 60: the nose is as far below the horizon as at 60, but points backwards.
    if (step <= 180) return static_cast<float>(180 - step);
    // Step 200 is 20 degrees nose up, which reads as 340 in the 0 to 360 range.
    if (step <= 270) return static_cast<float>(540 - step);
    // The remainder matters for step 360, which has to read as 0.
    return static_cast<float>(step % 360);
}

TEST(TransformTest, SteadyPitchTurnReadsThroughTheDecomposition) {
    Transform t;
    // The turn is built from 360 single degrees, so rounding errors add up across the steps and
    // must stay within the tolerance.
    for (int step = 1; step <= 360; ++step) {
        t.rotate(glm::vec3(1, 0, 0));
        const glm::vec3 euler = t.localEulerAngles();
        ASSERT_TRUE(inDegreeRange(euler)) << "step " << step;
        // Compared as a turn, because a reading of 359.999 against an expected 0 is almost right,
        // though the plain difference is nearly 360.
        ASSERT_NEAR(math::deltaAngle(expectedPitch(step), euler.x), 0.0f, 1e-2f) << "step " << step;
        if (step % 180 == 90) continue;  // gimbal lock: heading is a choice there
        // While the pitch is folded back, from step 91 to 269, heading and roll both read 180.
        const float heading = step > 90 && step < 270 ? 180.0f : 0.0f;
        ASSERT_NEAR(math::deltaAngle(heading, euler.y), 0.0f, 1e-2f) << "step " << step;
        ASSERT_NEAR(math::deltaAngle(heading, euler.z), 0.0f, 1e-2f) << "step " << step;
    }
    // A full turn can end near the quaternion (-1, 0, 0, 0), which is the same rotation as the
    // identity.
    EXPECT_TRUE(sameRotation(t.localRotation(), glm::quat(1, 0, 0, 0)));
}

TEST(TransformTest, ZeroQuaternionFallsBackToIdentity) {
    Transform t;
    // A zero quaternion has no length to divide by, so it cannot be normalized.
    t.setLocalRotation(glm::quat(0, 0, 0, 0));
    EXPECT_TRUE(sameRotation(t.localRotation(), glm::quat(1, 0, 0, 0)));
    t.setRotation(glm::quat(2, 0, 0, 0));
    EXPECT_FLOAT_EQ(glm::length(t.localRotation()), 1.0f);
}

TEST(TransformTest, TranslateInOwnOrWorldAxes) {
    Transform t;
    t.setLocalEulerAngles({0, 90, 0});
    t.setLocalScale({5, 5, 5});
    t.translate({0, 0, 2});
    EXPECT_TRUE(near(t.position(), {2, 0, 0}));  // own forward is east; scale does not stretch moves
    // World space takes the offset as it stands, so z grows by 2 despite the heading.
    t.translate({0, 0, 2}, Transform::Space::World);
    EXPECT_TRUE(near(t.position(), {2, 0, 2}));
}

TEST(TransformTest, RotateInOwnOrWorldAxes) {
    Transform own;
    own.setLocalEulerAngles({0, 90, 0});
    own.rotate(glm::vec3(90, 0, 0));  // own X now points to world -Z: nose down
    EXPECT_TRUE(near(own.forward(), {0, -1, 0}));

    Transform world;
    world.setLocalEulerAngles({0, 90, 0});
    world.rotate(glm::vec3(1, 0, 0), 90.0f, Transform::Space::World);  // forward +X is on the axis
    EXPECT_TRUE(near(world.forward(), {1, 0, 0}));
    // Forward cannot show a turn about its own line, so up has to: +Y goes to +Z.
    EXPECT_TRUE(near(world.up(), {0, 0, 1}));
}

// The parent sits at x = 10 with heading 90 and scale 2, so a child offset of {0, 0, 1} becomes
// two units along world +X, at {12, 0, 0}. The three effects differ enough that leaving one out
// changes the result.
class ParentChildTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent_.setLocalPosition({10, 0, 0});
        parent_.setLocalEulerAngles({0, 90, 0});
        parent_.setLocalScale({2, 2, 2});
        child_.setParentRaw(&parent_);
    }
    // Declared before child_, so it is destroyed after the child that was given its address.
    Transform parent_;
    Transform child_;
};

TEST_F(ParentChildTest, WorldPoseGoesThroughTheParent) {
    child_.setLocalPosition({0, 0, 1});
    child_.setLocalEulerAngles({0, 90, 0});
    child_.setLocalScale({1, 3, 1});
    EXPECT_TRUE(near(child_.position(), {12, 0, 0}));
    EXPECT_TRUE(sameAngles(child_.eulerAngles(), {0, 180, 0}));
    EXPECT_TRUE(near(child_.forward(), {0, 0, -1}));
    EXPECT_TRUE(near(child_.lossyScale(), {2, 6, 2}));
    // The height of 1 is scaled by the child's 3 and the parent's 2 to 6, while x = 12 is the
    // child's own position.
    EXPECT_TRUE(near(child_.transformPoint({0, 1, 0}), {12, 6, 0}));
    EXPECT_TRUE(near(child_.inverseTransformPoint({12, 6, 0}), {0, 1, 0}));
    // The w of 1 makes the matrix apply its translation, so the result has to match
    // transformPoint.
    EXPECT_TRUE(near(glm::vec3(child_.localToWorld() * glm::vec4(0, 1, 0, 1)), {12, 6, 0}));
    EXPECT_TRUE(near(glm::vec3(child_.worldToLocal() * glm::vec4(12, 6, 0, 1)), {0, 1, 0}));
    // Directions are turned but not scaled: the result keeps length 1 although the world scale is
    // 2 along that axis.
    EXPECT_TRUE(near(child_.transformDirection({0, 0, 1}), {0, 0, -1}));
    EXPECT_TRUE(near(child_.inverseTransformDirection({0, 0, -1}), {0, 0, 1}));
}

TEST_F(ParentChildTest, SetPositionLandsAtTheWorldPoint) {
    const std::vector<glm::vec3> targets = {{10, 0, -4}, {0, 0, 0}, {-3, 7, 2.5f}};
    for (const auto& target : targets) {
        // The child is not reset between targets, so the result must not depend on where it stood
        // before.
        child_.setPosition(target);
        EXPECT_TRUE(near(child_.position(), target));
    }
    child_.setPosition({10, 0, -4});
    // From the parent the target is {0, 0, -4}; undoing the heading gives {4, 0, 0}, and undoing
    // the scale halves it.
    EXPECT_TRUE(near(child_.localPosition(), {2, 0, 0}));  // un-turned and halved
}

TEST_F(ParentChildTest, SetRotationIsInWorldAxes) {
    child_.setEulerAngles({0, 0, 0});
    // The parent already adds 90, so a world heading of 0 needs -90 locally, read as 270.
    EXPECT_TRUE(sameAngles(child_.localEulerAngles(), {0, 270, 0}));
    EXPECT_TRUE(near(child_.forward(), {0, 0, 1}));
    child_.setRotation(math::fromEuler({30, 45, 10}));
    EXPECT_TRUE(sameAngles(child_.eulerAngles(), {30, 45, 10}));
}

TEST_F(ParentChildTest, ReparentingKeepsLocalValues) {
    child_.setLocalPosition({0, 0, 1});
    child_.setParentRaw(nullptr);
    // Under the parent the same local value stood at {12, 0, 0}; the world position changes so
    // that the local one can stay.
    EXPECT_TRUE(near(child_.position(), {0, 0, 1}));
}

TEST(TransformTest, ZeroScaleInvertsWithoutInfinities) {
    Transform t;
    t.setLocalScale({0, 1, 1});
    const glm::vec3 local = t.inverseTransformPoint({3, 4, 5});
    // A scale of 0 flattens x, so its local value cannot be recovered; it comes back as 0, not as
    // 3 / 0.
    EXPECT_TRUE(near(local, {0, 4, 5}));
    const glm::mat4 inverse = t.worldToLocal();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_TRUE(std::isfinite(inverse[c][r]));
        }
    }
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
    const glm::vec3 eye(1, 2, 3);
    // The last target is almost straight below the eye, off by only 0.1 in z, which is still
    // enough to settle a heading.
    const std::vector<glm::vec3> targets = {{1, 2, 10}, {-5, 2, 3}, {4, 8, -1}, {1, -3, 3.1f}};
    for (const auto& target : targets) {
        Transform t;
        t.setPosition(eye);
        t.lookAt(target);
        EXPECT_TRUE(near(t.forward(), glm::normalize(target - eye)));
        EXPECT_NEAR(t.right().y, 0.0f, 1e-5f);
        EXPECT_GT(t.up().y, 0.0f);
    }
}

TEST_F(ParentChildTest, LookAtWorksUnderATurnedParent) {
    child_.setLocalPosition({1, 1, 1});
    const glm::vec3 target(0, 5, 20);
    child_.lookAt(target);
    // The child stands at {12, 2, -2} in the world, so aiming from its local {1, 1, 1} would miss.
    EXPECT_TRUE(near(child_.forward(), glm::normalize(target - child_.position())));
    EXPECT_NEAR(child_.right().y, 0.0f, 1e-5f);
}

TEST(TransformTest, LookAtOwnPositionKeepsRotation) {
    Transform t;
    t.setLocalEulerAngles({10, 20, 30});
    const glm::quat before = t.rotation();
    // There is no direction to look along here. The rotation has to stay as it was, not drop to
    // the identity that lookRotation gives for a zero vector.
    t.lookAt(t.position());
    EXPECT_TRUE(sameRotation(t.rotation(), before));
}

// The physics step trusts a world pose while no change count up its chain moved, so every call
// that can move a transform must count, even one that sets the value it already had; reads never.
TEST(TransformTest, EverySetterCountsAChange) {
    struct Call {
        const char* name;
        std::function<void(Transform&)> apply;
    };
    const Transform other;
    // The list is kept by hand: a new method that can move a transform needs its own row, or
    // nothing here will test it.
    const std::vector<Call> setters = {
        {"setParentRaw", [&](Transform& t) { t.setParentRaw(&other); }},
        {"setLocalPosition", [](Transform& t) { t.setLocalPosition(t.localPosition()); }},
        {"setLocalRotation", [](Transform& t) { t.setLocalRotation(t.localRotation()); }},
        {"setLocalRotation to nothing", [](Transform& t) { t.setLocalRotation(glm::quat(0, 0, 0, 0)); }},
        {"setLocalEulerAngles",
         [](Transform& t) {
             t.setLocalEulerAngles({0, 10, 0});
         }},
        {"setLocalScale", [](Transform& t) { t.setLocalScale(t.localScale()); }},
        {"setPosition",
         [](Transform& t) {
             t.setPosition({1, 2, 3});
         }},
        {"setRotation", [](Transform& t) { t.setRotation(glm::quat(1, 0, 0, 0)); }},
        {"setRotation to nothing", [](Transform& t) { t.setRotation(glm::quat(0, 0, 0, 0)); }},
        {"setEulerAngles",
         [](Transform& t) {
             t.setEulerAngles({5, 0, 0});
         }},
        {"translate",
         [](Transform& t) {
             t.translate({0, 0, 1});
         }},
        {"translate in world axes",
         [](Transform& t) {
             t.translate({0, 0, 1}, Transform::Space::World);
         }},
        {"rotate", [](Transform& t) { t.rotate(glm::vec3(0, 1, 0)); }},
        {"rotate in world axes", [](Transform& t) { t.rotate(glm::vec3(0, 1, 0), Transform::Space::World); }},
        {"rotate about an axis", [](Transform& t) { t.rotate(glm::vec3(0, 1, 0), 15.0f); }},
        {"lookAt",
         [](Transform& t) {
             t.lookAt({4, 0, 4});
         }},
        {"given another's values", [&](Transform& t) { t = other; }},
    };
    for (const Call& call : setters) {
        SCOPED_TRACE(call.name);
        Transform t;
        // Gives the transform a change of its own before the count is read. No setter was called
        // on other, so an assignment that copied its count too would not end above this one.
        t.setLocalPosition({0.5f, 0, 0});
        const std::uint64_t before = t.changes();
        call.apply(t);
        // Only a rise is required, so a setter built on other setters may count more than once.
        EXPECT_GT(t.changes(), before);
    }
    Transform t;
    t.setLocalPosition({0.5f, 0, 0});
    const std::uint64_t before = t.changes();
    (void)t.position();
    (void)t.rotation();
    (void)t.lossyScale();
    (void)t.localToWorld();
    (void)t.transformPoint({1, 1, 1});
    EXPECT_EQ(t.changes(), before);
}

}  // namespace
}  // namespace engine
