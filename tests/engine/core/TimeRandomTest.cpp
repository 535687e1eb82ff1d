/*
 * Checks how real frame times become game time, real time and a number of physics steps, and that
 * equally seeded random generators give equal, bounded sequences. The table cases each feed a
 * fresh Time and compare the step count of every frame, then the clocks as they stand after the
 * last one. A final test drives a whole Engine from a manual clock.
 */
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

TEST(Time, ScaledAndRealClocks) {
    engine::Time t;
    t.advance(0.1);
    t.setTimeScale(0.0f);
    t.advance(0.1);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(t.time(), 0.1, 1e-9);
    EXPECT_NEAR(t.realtimeSinceStartup(), 0.2, 1e-9);
    // At this scale 0.1 s adds only 1e-6 s of game time, far less than a 0.02 s step, so no step
    // is due although the clock still moves.
    t.setTimeScale(0.00001f);
    EXPECT_EQ(t.advance(0.1), 0);
    EXPECT_GT(t.time(), 0.1);
    t.setTimeScale(-3.0f);
    EXPECT_FLOAT_EQ(t.timeScale(), 0.0f);
    // During a physics step deltaTime reads the fixed step of 0.02 s, not the 1e-6 s of the last
    // frame.
    t.setInPhysicsStep(true);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.02f);
}

namespace {

// Real frame times fed one by one to Time::advance, and what the clocks read after the last one.
struct AdvanceCase {
    const char* name;
    float timeScale;
    std::vector<double> frames;
    std::vector<int> steps;  // physics steps each frame asks for
    double gameTime;
    // Real time is not clamped: a 1.0 s hitch adds 1.0 here but only 1/3 to gameTime.
    double realTime;
    float deltaTime;          // of the last frame
    float unscaledDeltaTime;  // of the last frame
};

void PrintTo(const AdvanceCase& c, std::ostream* os) {
    *os << c.name;
}

class TimeAdvance : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(TimeAdvance, ClocksAndStepsFollowTheRules) {
    const AdvanceCase& c = GetParam();
    engine::Time t;
    t.setTimeScale(c.timeScale);
    std::vector<int> steps;
    for (double seconds : c.frames) steps.push_back(t.advance(seconds));
    EXPECT_EQ(steps, c.steps);
    EXPECT_NEAR(t.time(), c.gameTime, 1e-9);
    EXPECT_NEAR(t.realtimeSinceStartup(), c.realTime, 1e-9);
    // The tolerance must stay below the 1e-6 s expected by the tiny scale case, or a delta of zero
    // would pass.
    EXPECT_NEAR(t.deltaTime(), c.deltaTime, 1e-7);
    EXPECT_NEAR(t.unscaledDeltaTime(), c.unscaledDeltaTime, 1e-7);
    EXPECT_EQ(t.frameCount(), c.frames.size());
}

// The clamp is a float, 1/3 s.
constexpr double kThird = static_cast<double>(1.0f / 3.0f);

// A 0.05 s frame holds two 0.02 s steps and leaves 0.01, which the next 0.01 s completes to a
// third. At 0.18 s nine steps are due and eight run; the ninth is dropped, so the next 0.02 s asks
// for one step, not two.
INSTANTIATE_TEST_SUITE_P(
    Core, TimeAdvance,
    ::testing::Values(
        AdvanceCase{"WholeStepsCarryTheRest", 1.0f, {0.05, 0.01}, {2, 1}, 0.06, 0.06, 0.01f, 0.01f},
        // A hitch counts as 1/3 s of game time: 16 whole steps, capped to 8, the rest dropped.
        AdvanceCase{
            "HitchIsClampedAndCapped", 1.0f, {1.0}, {8}, kThird, 1.0, static_cast<float>(kThird), 1.0f},
        AdvanceCase{
            "DroppedBacklogIsNotChased", 1.0f, {1.0, 0.02}, {8, 1}, kThird + 0.02, 1.02, 0.02f, 0.02f},
        AdvanceCase{"EightStepsFitExactly", 1.0f, {0.16, 0.02}, {8, 1}, 0.18, 0.18, 0.02f, 0.02f},
        AdvanceCase{"NineAreCappedAndTheNinthDropped", 1.0f, {0.18, 0.02}, {8, 1}, 0.20, 0.20, 0.02f, 0.02f},
        AdvanceCase{"HalfScaleHalvesGameTime", 0.5f, {0.04, 0.04}, {1, 1}, 0.04, 0.08, 0.02f, 0.04f},
        AdvanceCase{"ScaleZeroStopsGameTimeOnly", 0.0f, {0.1, 0.1}, {0, 0}, 0.0, 0.2, 0.0f, 0.1f},
        AdvanceCase{"TinyScaleCrawls", 0.00001f, {0.1, 0.1, 0.1}, {0, 0, 0}, 3e-6, 0.3, 1e-6f, 0.1f},
        AdvanceCase{"NegativeRealTimeCountsAsNone", 1.0f, {-1.0}, {0}, 0.0, 0.0, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<AdvanceCase>& p) { return std::string(p.param.name); });

}  // namespace

TEST(Random, SeededRangesKeepTheirBounds) {
    engine::Random a(1), b(1), c(2);
    std::set<int> seen;
    bool differs = false;
    for (int i = 0; i < 2000; ++i) {
        const int x = a.range(0, 3);
        EXPECT_EQ(x, b.range(0, 3));
        differs |= x != c.range(0, 3);
        seen.insert(x);
        const float f = a.range(-1.0f, 1.0f);
        // The result is dropped, but b must draw too, or its sequence would fall behind a's and
        // the next integers could differ.
        b.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "the upper bound is exclusive";
    EXPECT_TRUE(differs);
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
    EXPECT_EQ(a.range(-2, -1), -2);
}

TEST(Time, AFixedStepClockGivesEveryFrameItsStepFromTheFirstOn) {
    engine::Engine engine;
    engine.setClock(std::make_unique<engine::ManualClock>(0.02));
    // The first frame must count its full 0.02 s as well; if it counted none, the sum would be
    // 0.98.
    for (int i = 0; i < 50; ++i) engine.frame();
    EXPECT_NEAR(engine.time().time(), 1.0, 1e-9) << "50 frames of 0.02 s are one second";
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), 1.0, 1e-9);
}
