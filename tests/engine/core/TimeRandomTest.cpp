#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <set>

TEST(Time, ScaledAndRealClocks) {
    engine::Time t;
    t.advance(0.1);
    t.setTimeScale(0.0f);
    t.advance(0.1);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(t.time(), 0.1, 1e-9);
    EXPECT_NEAR(t.realtimeSinceStartup(), 0.2, 1e-9);
    t.setTimeScale(0.00001f);
    EXPECT_EQ(t.advance(0.1), 0);
    EXPECT_GT(t.time(), 0.1);
    t.setTimeScale(-3.0f);
    EXPECT_FLOAT_EQ(t.timeScale(), 0.0f);
    t.setInPhysicsStep(true);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.02f);
}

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
        b.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "the upper bound is exclusive";
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
    EXPECT_EQ(a.range(-2, -1), -2);
}

TEST(Time, AFixedStepClockGivesEveryFrameItsStepFromTheFirstOn) {
    engine::Engine engine;
    engine.setClock(std::make_unique<engine::ManualClock>(0.02));
    for (int i = 0; i < 50; ++i) engine.frame();
    EXPECT_NEAR(engine.time().time(), 1.0, 1e-9) << "50 frames of 0.02 s are one second";
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), 1.0, 1e-9);
}
