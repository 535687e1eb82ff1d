#include "game/navigation/TimeScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Frames of a quarter second: one countdown pass every four frames, with no rounding in the clock.
constexpr double kFrame = 0.25;
constexpr int kFramesPerSecond = 4;

// Stands in for the gameplay controller: counts the failure calls and keeps only the first outcome.
class OutcomeRecorder : public engine::Component {
public:
    int failCalls = 0;
    bool outcome = false;
    bool failed = false;

    void level_fail_dailoug() {
        ++failCalls;
        if (outcome) return;
        outcome = true;
        failed = true;
    }
    void level_complete_dailoug() { outcome = true; }

    static void describe(engine::TypeBuilder<OutcomeRecorder>& t) {
        t.name("Gameplay_Script_Handler")
            .op("level_fail_dailoug", &OutcomeRecorder::level_fail_dailoug)
            .op("level_complete_dailoug", &OutcomeRecorder::level_complete_dailoug);
    }
};

// The controller's object with the countdown beside it and a HUD label; the start value is given
// before the first frame, as the level component does.
struct Countdown {
    engine::Engine engine;
    engine::SceneObject& hub = engine.scene().createObject("GamePlay");
    OutcomeRecorder& controller = hub.addComponent<OutcomeRecorder>();
    engine::Text& label = engine.scene().createObject("TimerLabel").addComponent<engine::Text>();
    TimeScript& timer = hub.addComponent<TimeScript>();
    int framesRun = 0;

    Countdown(float start, bool mmss) {
        timer.TimerText = label;
        timer.TimerVal = start;
        timer.mm_ss = mmss;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i, ++framesRun) engine.frame(kFrame);
    }
    void seconds(int n) { frames(n * kFramesPerSecond); }
    // Frames until the first failure call, or -1 within the limit.
    int framesUntilFailure(int limit) {
        while (framesRun < limit) {
            frames(1);
            if (controller.failCalls > 0) return framesRun;
        }
        return -1;
    }
};

struct DisplayCase {
    const char* name;
    float start;
    bool mmss;
    std::string shown;  // after one pass
};

class CountdownDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(CountdownDisplay, OnePassShowsTheValueInItsForm) {
    const DisplayCase& c = GetParam();
    Countdown w(c.start, c.mmss);
    w.seconds(1);
    EXPECT_FLOAT_EQ(w.timer.TimerVal, c.start - 1.0f);
    EXPECT_EQ(w.label.text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    TimeScript, CountdownDisplay,
    ::testing::Values(DisplayCase{"OneMinute", 61.0f, true, "01:00"}, DisplayCase{"TwoMinutesFour", 125.0f, true, "02:04"},
                      DisplayCase{"FiftyNine", 60.0f, true, "00:59"},
                      DisplayCase{"MinusOneSecond", 0.0f, true, "-01:-01"},
                      DisplayCase{"MinusSixtyOne", -60.0f, true, "-02:-01"},
                      DisplayCase{"HalfRoundsAwayFromZero", 30.5f, true, "00:30"},
                      DisplayCase{"MinusHalf", 0.5f, true, "-01:-01"},
                      DisplayCase{"NegativePartRoundingToZero", 0.7f, true, "-01:00"},
                      DisplayCase{"PlainWhole", 121.0f, false, "120"}, DisplayCase{"PlainFraction", 91.5f, false, "90.5"},
                      DisplayCase{"PlainNegative", 0.5f, false, "-0.5"}, DisplayCase{"PlainZero", 1.0f, false, "0"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(TimeScript, ShowsPlainSecondsUntilTheFirstPass) {
    Countdown w(90.5f, true);
    w.frames(1);
    EXPECT_EQ(w.label.text(), "90.5");
    w.frames(kFramesPerSecond - 2);
    EXPECT_EQ(w.label.text(), "90.5") << "the first pass comes after one second of game time";
    w.frames(1);
    EXPECT_EQ(w.label.text(), "01:30");
}

TEST(TimeScript, MinutesAndSecondsKeepTheSignOfTheValue) {
    Countdown w(-60.0f, true);
    w.seconds(1);
    EXPECT_FLOAT_EQ(w.timer.minutes, -2.0f) << "rounded down";
    EXPECT_FLOAT_EQ(w.timer.seconds, -1.0f) << "truncating remainder";
}

struct FailureCase {
    const char* name;
    float start;
    int failFrame;  // the frame of the first failure call: the check runs before the passes of its frame
};

class CountdownFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CountdownFailure, FailsTheFirstTimeTheTimeIsOut) {
    const FailureCase& c = GetParam();
    Countdown w(c.start, true);
    EXPECT_EQ(w.framesUntilFailure(c.failFrame + 2 * kFramesPerSecond), c.failFrame);
    EXPECT_TRUE(w.controller.failed);
    w.seconds(3);
    EXPECT_EQ(w.controller.failCalls, 1) << "one report per run-out";
}

INSTANTIATE_TEST_SUITE_P(TimeScript, CountdownFailure,
                         ::testing::Values(FailureCase{"ZeroFailsInTheFirstFrame", 0.0f, 1},
                                           FailureCase{"WholeSecondsReachZero", 3.0f, 3 * kFramesPerSecond + 1},
                                           FailureCase{"FractionFailsAtMinusHalf", 90.5f, 91 * kFramesPerSecond + 1},
                                           FailureCase{"AlreadyBelowZero", -5.0f, 1}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(TimeScript, FractionalStartDoesNotFailAtHalfASecond) {
    Countdown w(2.5f, false);
    w.seconds(2);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.timer.TimerVal, 0.5f);
    EXPECT_EQ(w.controller.failCalls, 0);
    w.seconds(1);
    EXPECT_FLOAT_EQ(w.timer.TimerVal, -0.5f);
    EXPECT_TRUE(w.controller.failed);
}

TEST(TimeScript, TimeGivenBackArmsTheFailureAgain) {
    Countdown w(1.0f, false);
    w.seconds(1);
    w.frames(1);
    ASSERT_EQ(w.controller.failCalls, 1);
    w.timer.TimerVal = 2.0f;
    w.seconds(2);
    EXPECT_EQ(w.controller.failCalls, 2) << "the controller's guard decides what a second run-out means";
}

TEST(TimeScript, StopFreezesValueAndLabelButRecomputesTheParts) {
    Countdown w(125.0f, true);
    w.timer.Stop = true;
    w.seconds(2);
    EXPECT_FLOAT_EQ(w.timer.TimerVal, 125.0f);
    EXPECT_EQ(w.label.text(), "125") << "still the plain form of the first frame";
    EXPECT_FLOAT_EQ(w.timer.minutes, 2.0f);
    EXPECT_FLOAT_EQ(w.timer.seconds, 5.0f);
    w.timer.Stop = false;
    w.seconds(1);
    EXPECT_EQ(w.label.text(), "02:04");
}

TEST(TimeScript, StoppedPlainCountLeavesTheLabel) {
    Countdown w(30.0f, false);
    w.seconds(1);
    w.timer.Stop = true;
    w.seconds(2);
    EXPECT_FLOAT_EQ(w.timer.TimerVal, 29.0f);
    EXPECT_EQ(w.label.text(), "29");
}

TEST(TimeScript, StoppedAtZeroStillFails) {
    Countdown w(0.0f, false);
    w.timer.Stop = true;
    w.frames(1);
    EXPECT_TRUE(w.controller.failed);
}

TEST(TimeScript, EachStartAddsALoop) {
    Countdown w(100.0f, false);
    w.timer.startTimer();
    w.seconds(1);
    EXPECT_FLOAT_EQ(w.timer.TimerVal, 98.0f);
    EXPECT_EQ(w.label.text(), "98");
}

TEST(TimeScript, DeactivationEndsTheLoopAndActivationStartsOne) {
    Countdown w(100.0f, false);
    w.timer.startTimer();
    w.frames(1);
    w.hub.setActive(false);
    w.seconds(2);
    EXPECT_FLOAT_EQ(w.timer.TimerVal, 100.0f);
    w.hub.setActive(true);
    w.seconds(2);
    EXPECT_FLOAT_EQ(w.timer.TimerVal, 98.0f) << "one loop after activation, not the two from before";
}

TEST(TimeScript, FollowsTheTimeScale) {
    Countdown w(100.0f, false);
    w.engine.time().setTimeScale(0.00001f);
    w.seconds(10);
    EXPECT_FLOAT_EQ(w.timer.TimerVal, 100.0f);
}

TEST(TimeScript, AfterTheOutcomeRunningOutChangesNothing) {
    Countdown w(1.0f, false);
    w.controller.level_complete_dailoug();
    w.seconds(3);
    EXPECT_FALSE(w.controller.failed);
    EXPECT_FLOAT_EQ(w.timer.TimerVal, -2.0f) << "the count goes on below zero";
}

TEST(TimeScript, WithoutLabelOrControllerItStillCounts) {
    engine::Engine engine;
    TimeScript& timer = engine.scene().createObject("Lonely").addComponent<TimeScript>();
    timer.TimerVal = 1.0f;
    for (int i = 0; i < 3 * kFramesPerSecond; ++i) engine.frame(kFrame);
    EXPECT_FLOAT_EQ(timer.TimerVal, -2.0f);
}

}  // namespace
