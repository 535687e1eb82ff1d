/*
 * Checks the curves that turn a tween's share of elapsed time into its share of progress. The
 * suites go from general to particular: both ends of every ease, single points against known
 * results, the symmetry of the in-out curves, and last the optional parameters. Each check is one
 * or two direct calls of evaluateEase with no engine behind them, and easeName labels most
 * failures with the curve concerned.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;
using engine::evaluateEase;

namespace {

// The parameter is an int because the range generator steps by adding one, which a scoped enum
// does not allow. The test casts it back.
class EveryEase : public ::testing::TestWithParam<int> {};

TEST_P(EveryEase, StartsAtZeroAndEndsAtOne) {
    const auto ease = static_cast<Ease>(GetParam());
    EXPECT_NEAR(evaluateEase(ease, 0.0f), 0.0f, 1e-5f) << engine::easeName(ease);
    EXPECT_NEAR(evaluateEase(ease, 1.0f), 1.0f, 1e-5f) << engine::easeName(ease);
}

// Range leaves out its upper end, hence the + 1. It relies on the enumerators being consecutive;
// an ease placed outside Unset to InOutFlash would not be covered.
INSTANTIATE_TEST_SUITE_P(Tween, EveryEase,
                         ::testing::Range(static_cast<int>(Ease::Unset),
                                          static_cast<int>(Ease::InOutFlash) + 1));

struct Midpoint {
    Ease ease;
    // Not always the middle: in-out curves are sampled at a quarter and three quarters, where 0.5
    // would tell little, as they all pass through it.
    float t;
    float expected;
};

class EaseMidpoint : public ::testing::TestWithParam<Midpoint> {};

TEST_P(EaseMidpoint, MatchesTheClosedForm) {
    EXPECT_NEAR(evaluateEase(GetParam().ease, GetParam().t), GetParam().expected, 1e-4f)
        << engine::easeName(GetParam().ease);
}

// InCubic at 0.5 is 0.5 cubed, 0.125, and OutCubic is the same curve turned around, 1 - 0.125 =
// 0.875. Unset expects the same 0.75 as OutQuad. InBack is below zero and OutElastic above one, so
// results must not be clamped to that range.
INSTANTIATE_TEST_SUITE_P(
    Tween, EaseMidpoint,
    ::testing::Values(Midpoint{Ease::Linear, 0.3f, 0.3f}, Midpoint{Ease::InQuad, 0.5f, 0.25f},
                      Midpoint{Ease::OutQuad, 0.5f, 0.75f}, Midpoint{Ease::Unset, 0.5f, 0.75f},
                      Midpoint{Ease::InOutQuad, 0.25f, 0.125f}, Midpoint{Ease::InOutQuad, 0.75f, 0.875f},
                      Midpoint{Ease::InCubic, 0.5f, 0.125f}, Midpoint{Ease::OutCubic, 0.5f, 0.875f},
                      Midpoint{Ease::InQuart, 0.5f, 0.0625f}, Midpoint{Ease::InQuint, 0.5f, 0.03125f},
                      Midpoint{Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
                      Midpoint{Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
                      Midpoint{Ease::InOutSine, 0.5f, 0.5f}, Midpoint{Ease::InExpo, 0.5f, 0.03125f},
                      Midpoint{Ease::OutExpo, 0.5f, 0.96875f},
                      Midpoint{Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
                      Midpoint{Ease::OutElastic, 0.5f, 1.015625f}, Midpoint{Ease::InBack, 0.5f, -0.0876975f},
                      Midpoint{Ease::OutBounce, 0.5f, 0.765625f}, Midpoint{Ease::InBounce, 0.5f, 0.234375f},
                      // Two arrivals: start -> end at 1/3, back to start at 2/3, end again at 1.
                      Midpoint{Ease::Flash, 1.0f / 3.0f, 1.0f}, Midpoint{Ease::Flash, 0.5f, 0.5f},
                      Midpoint{Ease::Flash, 2.0f / 3.0f, 0.0f}, Midpoint{Ease::InFlash, 0.5f, 0.75f},
                      Midpoint{Ease::OutFlash, 0.5f, 0.25f}, Midpoint{Ease::InOutCubic, 0.25f, 0.0625f},
                      Midpoint{Ease::InOutCubic, 0.75f, 0.9375f},
                      Midpoint{Ease::InOutCirc, 0.25f, (1.0f - std::sqrt(0.75f)) * 0.5f},
                      Midpoint{Ease::InOutBounce, 0.25f, 0.1171875f},
                      Midpoint{Ease::InOutExpo, 0.25f, 0.015625f}));

// Each in-out curve runs its first half forward and mirrors it in the second, meeting at 0.5.
class InOutEase : public ::testing::TestWithParam<Ease> {};

// Two points equally far from the ends must add up to one. For InOutQuad, 0.25 gives 0.125 and
// 0.75 gives 0.875. This holds even for the elastic and back curves, which leave the range from 0
// to 1 on the way.
TEST_P(InOutEase, SecondHalfMirrorsTheFirst) {
    const Ease ease = GetParam();
    EXPECT_NEAR(evaluateEase(ease, 0.5f), 0.5f, 1e-6f) << engine::easeName(ease);
    for (const float t : {0.05f, 0.2f, 0.3f, 0.45f})
        EXPECT_NEAR(evaluateEase(ease, t) + evaluateEase(ease, 1.0f - t), 1.0f, 1e-5f)
            << engine::easeName(ease) << " at " << t;
}

// InOutFlash is not in this list; of the checks here, only the one for the two ends covers it.
INSTANTIATE_TEST_SUITE_P(Tween, InOutEase,
                         ::testing::Values(Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic,
                                           Ease::InOutQuart, Ease::InOutQuint, Ease::InOutExpo,
                                           Ease::InOutCirc, Ease::InOutElastic, Ease::InOutBack,
                                           Ease::InOutBounce));

// The first parameter means something different per ease. For Flash, n arrivals make 2n - 1 legs
// of equal length: three arrivals give five legs, and at 0.4 two of them are done, out and back.
// For InBack it scales the dip below zero, so 0 leaves plain 0.5 cubed.
TEST(EaseParams, FlashCountsArrivalsAndBackTakesItsOvershoot) {
    EXPECT_NEAR(evaluateEase(Ease::Flash, 0.4f, {1.0f}), 0.4f, 1e-5f);     // one arrival: a straight run
    EXPECT_NEAR(evaluateEase(Ease::Flash, 0.4f, {3.0f}), 0.0f, 1e-5f);     // five legs: back at start at 2/5
    EXPECT_NEAR(evaluateEase(Ease::InBack, 0.5f, {0.0f}), 0.125f, 1e-5f);  // no overshoot: a cubic
}

}  // namespace
