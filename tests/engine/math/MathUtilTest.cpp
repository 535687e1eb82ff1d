/*
 * Pins down the conventions of the rotation, angle and scalar helpers with small tables of inputs
 * and hand-worked results. A test usually walks its table, calls the helper and streams the
 * inputs, so that a failure names its row. The rotation tests go from degrees to a quaternion and
 * back, or turn a known vector and compare where it lands. The tests share no state and may run in
 * any order. Beside plain values, the rows hold the edges: gimbal lock, missing directions, ends
 * of ranges and rounding near 360.
 */
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "MathTestUtil.h"

namespace engine::math {
namespace {

using test::inDegreeRange;
using test::near;
using test::sameAngles;
using test::sameRotation;

struct AxisTurnCase {
    glm::vec3 euler;
    glm::vec3 input;
    glm::vec3 expected;
};

// The handedness and the application order Z, then X, then Y.
TEST(MathUtilTest, EulerTurnsVectorsByTheConvention) {
    // The compound rows tell the order apart. With {90, 90, 0}, X leaves +X alone and Y then takes
    // it to -Z; Y first would end at +Y.
    const std::vector<AxisTurnCase> cases = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // heading: north turns east
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch: nose down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll: right side up
        {{0, 45, 0}, {0, 0, 1}, {0.70710678f, 0, 0.70710678f}},
        {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},  // X before Y
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // Z before X
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(near(fromEuler(c.euler) * c.input, c.expected))
            << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z;
    }
}

// The two triples differ where several sets of angles describe one rotation.
struct EulerCase {
    glm::vec3 set;
    glm::vec3 read;
};

TEST(MathUtilTest, EulerReadsBackInRange) {
    // At pitch 90 heading and roll turn about the same line, so one angle holds both: 30 - 20
    // reads as 10 looking down, 30 + 20 as 50 looking up.
    const std::vector<EulerCase> cases = {
        {{0, 0, 0}, {0, 0, 0}},           {{45, 0, 0}, {45, 0, 0}},     {{90, 0, 0}, {90, 0, 0}},
        {{0, 45, 0}, {0, 45, 0}},         {{0, 90, 0}, {0, 90, 0}},     {{0, 0, 45}, {0, 0, 45}},
        {{0, 0, 90}, {0, 0, 90}},         {{30, 45, 60}, {30, 45, 60}}, {{45, 90, 45}, {45, 90, 45}},
        {{-30, 200, 10}, {330, 200, 10}}, {{0, -90, 0}, {0, 270, 0}},   {{0, 720, 0}, {0, 0, 0}},
        {{120, 0, 0}, {60, 180, 180}},                                 // X past 90 folds back, heading flips
        {{-45, 0, -45}, {315, 0, 315}},   {{90, 30, 0}, {90, 30, 0}},  // gimbal lock: Z is 0 ...
        {{90, 30, 20}, {90, 10, 0}},  // ... and Y takes the turn about the vertical
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const auto& c : cases) {
        const glm::quat q = fromEuler(c.set);
        const glm::vec3 read = toEuler(q);
        EXPECT_TRUE(inDegreeRange(read)) << read.x << " " << read.y << " " << read.z;
        EXPECT_TRUE(sameAngles(read, c.read)) << "set " << c.set.x << " " << c.set.y << " " << c.set.z;
        // The angles read may differ from those set, yet they must rebuild the same rotation.
        EXPECT_TRUE(sameRotation(fromEuler(read), q))
            << "set " << c.set.x << " " << c.set.y << " " << c.set.z;
    }
}

TEST(MathUtilTest, EulerReadOfANearlyZeroTurnStaysBelow360) {
    // In float, 360 - 1e-6 rounds to 360 itself, so wrapping a negative angle by adding 360 is not
    // enough to stay in range.
    const glm::vec3 read = toEuler(fromEuler({-1e-6f, -1e-6f, -1e-6f}));
    EXPECT_TRUE(inDegreeRange(read));
    EXPECT_TRUE(sameAngles(read, {0, 0, 0}));
}

TEST(MathUtilTest, AngleAxisWithoutAnAxisIsIdentity) {
    EXPECT_TRUE(sameRotation(angleAxis(90, {0, 0, 0}), glm::quat(1, 0, 0, 0)));
    // The axis need not have unit length: with 5 along Y the turn is still 90 degrees.
    EXPECT_TRUE(near(angleAxis(90, {0, 5, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
}

TEST(MathUtilTest, LookRotationPointsForwardAndKeepsUp) {
    const std::vector<glm::vec3> directions = {
        {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {3, 1, -2}, {-1, -4, 0.5f}, {0.01f, 1, 0},
    };
    for (const auto& d : directions) {
        const glm::quat q = lookRotation(d);
        EXPECT_TRUE(near(q * glm::vec3(0, 0, 1), glm::normalize(d))) << d.x << " " << d.y << " " << d.z;
        EXPECT_NEAR((q * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f);  // no roll
        // A level right side would also fit an upside-down pose; this rules that out.
        EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f);
    }
}

TEST(MathUtilTest, LookRotationAlongUpPitchesWithoutHeading) {
    // Forward lies along the default up here, so their cross product is zero and gives no right
    // side.
    EXPECT_TRUE(sameRotation(lookRotation({0, -2, 0}), fromEuler({90, 0, 0})));
    EXPECT_TRUE(sameRotation(lookRotation({0, 3, 0}), fromEuler({-90, 0, 0})));
    const glm::quat sideways = lookRotation({1, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(near(sideways * glm::vec3(0, 0, 1), {1, 0, 0}));
}

TEST(MathUtilTest, LookRotationWithoutDirectionIsIdentity) {
    EXPECT_TRUE(sameRotation(lookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0)));
}

TEST(MathUtilTest, SlerpTakesTheShortestPath) {
    const glm::quat from = fromEuler({0, 10, 0});
    const glm::quat to = fromEuler({0, 330, 0});  // 40 degrees the short way
    EXPECT_TRUE(sameAngles(toEuler(slerp(from, to, 0.5f)), {0, 350, 0}));
    // A quaternion and its negative are the same turn, so the sign must not send the path the long
    // way: 10 - 0.25 * 40 = 0.
    EXPECT_TRUE(sameAngles(toEuler(slerp(from, -to, 0.25f)), {0, 0, 0}));
}

TEST(MathUtilTest, SlerpClampsT) {
    const glm::quat from = fromEuler({0, 0, 0});
    const glm::quat to = fromEuler({30, 60, 0});
    EXPECT_TRUE(sameRotation(slerp(from, to, 2.0f), to));
    EXPECT_TRUE(sameRotation(slerp(from, to, -1.0f), from));
    // The usual slerp weights divide by the sine of the angle between the ends, which is zero
    // here.
    EXPECT_TRUE(sameRotation(slerp(from, from, 0.5f), from));
}

// Shared by the scalar tables. Tests of two-argument functions leave c at 0 and do not pass it.
struct ScalarCase {
    float a;
    float b;
    float c;
    float expected;
};

TEST(MathUtilTest, LerpClampsAndUnclampedDoesNot) {
    const std::vector<ScalarCase> cases = {
        {0, 10, 0.25f, 2.5f},
        {0, 10, 1.5f, 10},
        {0, 10, -0.5f, 0},
        {10, 0, 0.5f, 5},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(lerp(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    }
    EXPECT_FLOAT_EQ(lerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_TRUE(near(lerp(glm::vec3(0), glm::vec3(2, 4, 6), 3.0f), {2, 4, 6}));
    EXPECT_TRUE(near(lerp(glm::vec3(0), glm::vec3(2, 4, 6), 0.5f), {1, 2, 3}));
}

TEST(MathUtilTest, MoveTowardsStopsAtTheTarget) {
    // The step is capped at the target, but a negative one moves away from it: -2 from 0 gives -2.
    const std::vector<ScalarCase> cases = {
        {0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 10, -2, -2},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(moveTowards(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    }
    // The step is measured along the line, not per component: {3, 4, 0} has length 5, so one unit
    // is {0.6, 0.8, 0}.
    EXPECT_TRUE(near(moveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 1.0f), {0.6f, 0.8f, 0}));
    EXPECT_TRUE(near(moveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 9.0f), {3, 4, 0}));
}

TEST(MathUtilTest, DeltaAngleIsTheShortSignedTurn) {
    // Results lie above -180 and up to 180, so a half turn reads as +180 from either side, while
    // 190 becomes -170.
    const std::vector<ScalarCase> cases = {
        {10, 30, 0, 20},  {350, 10, 0, 20},  {10, 350, 0, -20}, {0, 180, 0, 180},
        {180, 0, 0, 180}, {0, -180, 0, 180}, {0, 540, 0, 180},  {0, 190, 0, -170},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(deltaAngle(c.a, c.b), c.expected) << c.a << " -> " << c.b;
    }
}

TEST(MathUtilTest, RepeatWrapsIntoRange) {
    // A zero length gives 0, where a plain remainder would be NaN.
    const std::vector<ScalarCase> cases = {
        {370, 360, 0, 10}, {-10, 360, 0, 350}, {720, 360, 0, 0}, {2.5f, 1, 0, 0.5f}, {5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(repeat(c.a, c.b), c.expected) << c.a << " % " << c.b;
    }
    const float tiny = repeat(-1e-9f, 360.0f);
    EXPECT_TRUE(tiny >= 0.0f && tiny < 360.0f) << tiny;
}

TEST(MathUtilTest, InverseLerpAndClamp01) {
    // A falling range works too: (2 - 10) / (0 - 10) = 0.8. An empty one, 3 to 3, gives 0 instead
    // of 0 / 0.
    const std::vector<ScalarCase> cases = {
        {0, 10, 5, 0.5f}, {0, 10, -5, 0}, {0, 10, 15, 1}, {10, 0, 2, 0.8f}, {3, 3, 3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(inverseLerp(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    }
    EXPECT_FLOAT_EQ(clamp01(-1), 0);
    EXPECT_FLOAT_EQ(clamp01(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(clamp01(2), 1);
}

}  // namespace
}  // namespace engine::math
