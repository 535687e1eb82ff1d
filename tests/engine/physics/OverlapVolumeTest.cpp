#include "engine/math/MathUtil.h"
#include "engine/physics/OverlapVolume.h"

#include <gtest/gtest.h>

using engine::OverlapVolume;

namespace {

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
        OverlapCase{"SpheresApart", OverlapVolume::capsule({0, 0, 0}, {0, 0, 0}, 1), OverlapVolume::capsule({2.1f, 0, 0}, {2.1f, 0, 0}, 1), false},
        OverlapCase{"SpheresTouching", OverlapVolume::capsule({0, 0, 0}, {0, 0, 0}, 1), OverlapVolume::capsule({1.9f, 0, 0}, {1.9f, 0, 0}, 1), true},
        OverlapCase{"CapsulesCrossing", OverlapVolume::capsule({-5, 0, 0}, {5, 0, 0}, 0.2f), OverlapVolume::capsule({0, -5, 0.3f}, {0, 5, 0.3f}, 0.2f), true},
        OverlapCase{"SphereNearBoxCorner", OverlapVolume::box({0, 0, 0}, kIdentity, {1, 1, 1}), OverlapVolume::capsule({1.6f, 1.6f, 0}, {1.6f, 1.6f, 0}, 0.8f), false},
        OverlapCase{"SphereOnBoxFace", OverlapVolume::box({0, 0, 0}, kIdentity, {1, 1, 1}), OverlapVolume::capsule({1.7f, 0, 0}, {1.7f, 0, 0}, 0.8f), true},
        OverlapCase{"CapsuleThroughBox", OverlapVolume::box({0, 0, 0}, kIdentity, {1, 1, 1}), OverlapVolume::capsule({-3, 0.5f, 0}, {3, 0.5f, 0}, 0.1f), true},
        OverlapCase{"BoxesApart", OverlapVolume::box({0, 0, 0}, kIdentity, {1, 1, 1}), OverlapVolume::box({2.5f, 0, 0}, kIdentity, {1, 1, 1}), false},
        OverlapCase{"TurnedBoxReachesIn", OverlapVolume::box({0, 0, 0}, kIdentity, {1, 1, 1}),
                    OverlapVolume::box({2.3f, 0, 0}, engine::math::fromEuler({0, 45, 0}), {1, 1, 1}), true},
        OverlapCase{"TurnedBoxEdgeClear", OverlapVolume::box({0, 0, 0}, kIdentity, {1, 1, 1}),
                    OverlapVolume::box({2.5f, 0, 0}, engine::math::fromEuler({0, 45, 0}), {1, 1, 1}), false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(OverlapBounds, TurnedBoxGrowsItsBounds) {
    glm::vec3 lo, hi;
    OverlapVolume::box({0, 0, 0}, engine::math::fromEuler({0, 45, 0}), {1, 1, 1}).bounds(lo, hi);
    EXPECT_NEAR(hi.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(hi.y, 1.0f, 1e-5f);
}

}  // namespace
