// The wake's trail as the renderer feeds it once a frame, without a display.
#include "engine/graphics/Wake.h"
#include "engine/render/WakeTrail.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace engine;

namespace {

constexpr float kWater = -1.0f;

struct Leg {
    double seconds;
    float speed;          // m/s along +z
    float height = 0.0f;  // of the origin over the water
    bool overWater = true;
};
struct Voyage {
    const char* name;
    std::vector<Leg> legs;
    bool movingAtEnd;
    std::size_t fewestPoints, mostPoints;
};

class WakeTrailVoyage : public ::testing::TestWithParam<Voyage> {};

TEST_P(WakeTrailVoyage, DropsPointsOnlyWhileMovingOnTheWaterAndLetsThemFade) {
    Wake wake;  // fades in 6 s, calm below 0.8 m/s
    WakeTrail trail;
    double time = 0.0;
    float z = 0.0f;
    for (const Leg& leg : GetParam().legs)
        for (double t = 0.0; t < leg.seconds - 1e-9; t += 0.05) {
            time += 0.05;
            z += leg.speed * 0.05f;
            trail.update(time, {0.0f, kWater + leg.height, z}, {0, 0, 1},
                         leg.overWater ? std::optional<float>(kWater) : std::nullopt, wake);
        }
    EXPECT_EQ(trail.moving(), GetParam().movingAtEnd);
    EXPECT_GE(trail.points().size(), GetParam().fewestPoints);
    EXPECT_LE(trail.points().size(), GetParam().mostPoints);
    for (const WakeTrail::Point& p : trail.points()) {
        EXPECT_LE(time - p.born, static_cast<double>(wake.fadeSeconds) + 1e-6) << "a faded point stays";
        EXPECT_FLOAT_EQ(p.height, kWater);
    }
}

INSTANTIATE_TEST_SUITE_P(Voyages, WakeTrailVoyage,
                         ::testing::Values(
                             // 3 s at 6 m/s: 18 m, a point every 1.5 m once the speed has settled.
                             Voyage{"Cruising", {{3.0, 6.0f}}, true, 10, 13},
                             Voyage{"Moored", {{3.0, 0.0f}}, false, 0, 0},
                             Voyage{"Drifting", {{3.0, 0.5f}}, false, 0, 0},
                             Voyage{"DivedDeep", {{3.0, 6.0f, -3.0f}}, false, 0, 0},
                             Voyage{"AtPeriscopeDepth", {{3.0, 6.0f, -1.0f}}, true, 10, 13},
                             Voyage{"OnLand", {{3.0, 6.0f, 0.0f, false}}, false, 0, 0},
                             // Stopped for 10 s after a run: every point has faded.
                             Voyage{"StoppedLongAgo", {{3.0, 6.0f}, {10.0, 0.0f}}, false, 0, 0},
                             // Stopped for 3 s: the run's later half is still there, fading.
                             Voyage{"StoppedAWhile", {{3.0, 6.0f}, {4.0, 0.0f}}, false, 1, 8}),
                         [](const auto& voyage) { return std::string(voyage.param.name); });

TEST(WakeTrail, ATeleportOrAClockThatWentBackStartsAfresh) {
    Wake wake;
    struct Case {
        const char* name;
        double nextTime;
        float nextZ;
        std::size_t pointsAfter;
    };
    const Case cases[] = {
        {"the next frame, 0.3 m on", 2.05, 12.3f, 9},
        {"a respawn 40 m away", 2.05, 52.0f, 0},
        {"a new scene's clock from 0", 0.05, 12.3f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WakeTrail trail;
        double time = 0.0;
        for (int i = 1; i <= 40; ++i) {
            time = i * 0.05;
            trail.update(time, {0, kWater, 6.0f * static_cast<float>(time)}, {0, 0, 1}, kWater, wake);
        }
        const std::size_t before = trail.points().size();
        ASSERT_GE(before, 6u);
        trail.update(c.nextTime, {0, kWater, c.nextZ}, {0, 0, 1}, kWater, wake);
        if (c.pointsAfter == 0)
            EXPECT_TRUE(trail.points().empty());
        else
            EXPECT_GE(trail.points().size(), before);
    }
}

TEST(WakeTrail, TheRibbonWidensAndFadesWithAgeAndReachesTheBowWhileMoving) {
    Wake wake;
    wake.width = 4.0f;
    wake.bow = 5.0f;
    wake.stern = -5.0f;
    WakeTrail trail;
    for (int i = 1; i <= 60; ++i)
        trail.update(i * 0.05, {0, kWater, 6.0f * static_cast<float>(i) * 0.05f}, {0, 0, 1}, kWater, wake);
    std::vector<WakeTrail::Vertex> ribbon;
    trail.ribbon(3.0, wake, ribbon);
    ASSERT_FALSE(ribbon.empty());
    ASSERT_EQ(ribbon.size() % 6, 0u) << "whole quads";
    // The oldest corner is wider and fainter than the newest; the ribbon ends at the stem, 5 m ahead of 18 m.
    const WakeTrail::Vertex& oldest = ribbon.front();
    float farthest = -1e9f, newestWidth = 0.0f, newestAlpha = 0.0f;
    for (const WakeTrail::Vertex& v : ribbon) {
        EXPECT_NEAR(v.position.y, kWater, 0.05f) << "on the water";
        farthest = std::max(farthest, v.position.z);
        if (v.wash > 0.5f && v.position.z > 12.5f) {
            newestWidth = std::abs(v.position.x);
            newestAlpha = v.alpha;
        }
    }
    EXPECT_NEAR(farthest, 18.0f + 5.0f, 0.4f);
    EXPECT_GT(std::abs(oldest.position.x), newestWidth + 0.5f);
    EXPECT_LT(oldest.alpha, newestAlpha);
}

}  // namespace

namespace {

TEST(WakeTrail, TheTrailLeavesFromTheSternGoingAheadAndFromTheBowGoingAstern) {
    struct Case {
        const char* name;
        float speed;     // m/s along the heading, +z
        float trailEnd;  // where the points lie against the origin, along z
    };
    const Case cases[] = {{"ahead", 6.0f, -5.0f}, {"astern", -6.0f, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wake wake;
        wake.bow = 5.0f;
        wake.stern = -5.0f;
        WakeTrail trail;
        float z = 0.0f;
        for (int i = 1; i <= 40; ++i) {
            z += c.speed * 0.05f;
            trail.update(i * 0.05, {0, kWater, z}, {0, 0, 1}, kWater, wake);
        }
        ASSERT_TRUE(trail.moving());
        ASSERT_FALSE(trail.points().empty());
        // The newest point lies at the end it leaves from, within one spacing.
        EXPECT_NEAR(trail.points().back().at.y, z + c.trailEnd, WakeTrail::kSpacing);
        // The older ones lie behind the way it moves.
        EXPECT_LT((trail.points().front().at.y - trail.points().back().at.y) * c.speed, 0.0f);
    }
}

}  // namespace
