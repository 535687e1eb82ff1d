/*
 * Checks OverlapVolume's yes-or-no overlap answer in two ways. Hand-made pairs of capsules and
 * boxes carry a known verdict, and random box pairs are compared with a slower separating-axis
 * test written out here, which also measures how far the pair is from touching. Both ways ask the
 * question from either side, since the answer must not depend on which volume is asked. A separate
 * test covers the axis-aligned bounds of a turned box.
 */
#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/OverlapVolume.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using engine::OverlapVolume;

namespace {

// glm's quaternion constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1, 0, 0, 0);

struct OverlapCase {
    const char* name;
    OverlapVolume a, b;
    bool overlaps;
};

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlap, MatchesTheExactShapes) {
    EXPECT_EQ(GetParam().a.overlaps(GetParam().b), GetParam().overlaps);
    EXPECT_EQ(GetParam().b.overlaps(GetParam().a), GetParam().overlaps);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Overlap,
    ::testing::Values(
        OverlapCase{"SpheresApart", OverlapVolume::capsule({0, 0, 0}, {0, 0, 0}, 1),
                    OverlapVolume::capsule({2.1f, 0, 0}, {2.1f, 0, 0}, 1), false},
        OverlapCase{"SpheresTouching", OverlapVolume::capsule({0, 0, 0}, {0, 0, 0}, 1),
                    OverlapVolume::capsule({1.9f, 0, 0}, {1.9f, 0, 0}, 1), true},
        OverlapCase{"CapsulesCrossing", OverlapVolume::capsule({-5, 0, 0}, {5, 0, 0}, 0.2f),
                    OverlapVolume::capsule({0, -5, 0.3f}, {0, 5, 0.3f}, 0.2f), true},
        OverlapCase{"SphereNearBoxCorner", OverlapVolume::box({0, 0, 0}, kIdentity, {1, 1, 1}),
                    OverlapVolume::capsule({1.6f, 1.6f, 0}, {1.6f, 1.6f, 0}, 0.8f), false},
        OverlapCase{"SphereOnBoxFace", OverlapVolume::box({0, 0, 0}, kIdentity, {1, 1, 1}),
                    OverlapVolume::capsule({1.7f, 0, 0}, {1.7f, 0, 0}, 0.8f), true},
        OverlapCase{"CapsuleThroughBox", OverlapVolume::box({0, 0, 0}, kIdentity, {1, 1, 1}),
                    OverlapVolume::capsule({-3, 0.5f, 0}, {3, 0.5f, 0}, 0.1f), true},
        OverlapCase{"BoxesApart", OverlapVolume::box({0, 0, 0}, kIdentity, {1, 1, 1}),
                    OverlapVolume::box({2.5f, 0, 0}, kIdentity, {1, 1, 1}), false},
        OverlapCase{"TurnedBoxReachesIn", OverlapVolume::box({0, 0, 0}, kIdentity, {1, 1, 1}),
                    OverlapVolume::box({2.3f, 0, 0}, engine::math::fromEuler({0, 45, 0}), {1, 1, 1}), true},
        OverlapCase{"TurnedBoxEdgeClear", OverlapVolume::box({0, 0, 0}, kIdentity, {1, 1, 1}),
                    OverlapVolume::box({2.5f, 0, 0}, engine::math::fromEuler({0, 45, 0}), {1, 1, 1}), false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(OverlapBounds, TurnedBoxGrowsItsBounds) {
    glm::vec3 lo, hi;
    OverlapVolume::box({0, 0, 0}, engine::math::fromEuler({0, 45, 0}), {1, 1, 1}).bounds(lo, hi);
    // Along x the turned half extents add up to cos 45 + sin 45 = 1.414; y is the axis of the turn
    // and keeps its 1.
    EXPECT_NEAR(hi.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(hi.y, 1.0f, 1e-5f);
}

}  // namespace

namespace {

// The plain separating-axis test in world axes, all fifteen axes spelled out, to hold the faster
// one in OverlapVolume to. The gap says how far apart the boxes are along the best axis (negative
// when they overlap), so cases too close to call either way can be left out.
float separatingGap(const OverlapVolume& p, const OverlapVolume& q) {
    std::vector<glm::vec3> axes;
    for (int i = 0; i < 3; ++i) axes.push_back(p.axes[i]);
    for (int j = 0; j < 3; ++j) axes.push_back(q.axes[j]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 c = glm::cross(p.axes[i], q.axes[j]);
            // Nearly parallel edges give a cross product close to zero, which cannot be normalized
            // reliably; the face axes already cover that direction.
            if (glm::length(c) > 1e-3f) axes.push_back(glm::normalize(c));
        }
    float gap = -1e9f;
    for (const glm::vec3& axis : axes) {
        float rp = 0.0f, rq = 0.0f;
        for (int i = 0; i < 3; ++i) {
            rp += p.halfExtents[i] * std::abs(glm::dot(p.axes[i], axis));
            rq += q.halfExtents[i] * std::abs(glm::dot(q.axes[i], axis));
        }
        // On one axis the gap is the distance between the centres less both projected radii. A
        // single positive axis separates the boxes, so the largest gap decides: half extents of 1
        // at 2.5 apart along x give 2.5 - 1 - 1 = 0.5.
        gap = std::max(gap, std::abs(glm::dot(q.center - p.center, axis)) - rp - rq);
    }
    return gap;
}

TEST(OverlapBoxes, AgreeWithThePlainSeparatingAxisTestOnRandomBoxes) {
    engine::Random random(7);
    auto vec = [&](float lo, float hi) {
        return glm::vec3(random.range(lo, hi), random.range(lo, hi), random.range(lo, hi));
    };
    auto turn = [&] { return engine::math::fromEuler(vec(0.0f, 360.0f)); };
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 20000; ++i) {
        // Every other case a small box near the first one's surface, where shortcuts go wrong.
        const OverlapVolume p = OverlapVolume::box(vec(-1, 1), turn(), vec(0.05f, 3.0f));
        // A point in the first box's own frame, up to 0.4 beyond its faces, turned into world
        // axes.
        const glm::vec3 near = p.center + p.axes * ((p.halfExtents + 0.4f) * vec(-1, 1));
        const OverlapVolume q = i % 2 ? OverlapVolume::box(near, turn(), vec(0.02f, 0.4f))
                                      : OverlapVolume::box(vec(-5, 5), turn(), vec(0.05f, 3.0f));
        const float gap = separatingGap(p, q);
        // This close to touching, rounding alone could tip either test.
        if (std::abs(gap) < 1e-3f) continue;
        ASSERT_EQ(p.overlaps(q), gap < 0.0f) << "case " << i << ", gap " << gap;
        ASSERT_EQ(q.overlaps(p), gap < 0.0f) << "case " << i << ", gap " << gap;
        ++(gap < 0.0f ? overlapping : apart);
    }
    // Both verdicts were put to the test many times.
    EXPECT_GT(overlapping, 2000);
    EXPECT_GT(apart, 2000);
}

}  // namespace
