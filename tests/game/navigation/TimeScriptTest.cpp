/*
 * Drives the level countdown through the gameplay scene frame by frame and checks its value, its
 * label and its effect on the level's outcome. The fixture loads the scene, fixes the clock step
 * and wires the label and start value; its tests then advance by frames or whole seconds, so
 * expectations rest on exact frame counts. Within a frame the time-out check comes before the
 * countdown pass, so a value that reaches zero in one frame fails the level in the next. Two tests
 * do without the fixture: one calls the text forms directly, the other runs the component in a
 * bare engine.
 */
#include "game/navigation/TimeScript.h"

#include "game/navigation/CountdownText.h"

#include "tests/game/gameplay/GameplayFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Frames of a quarter second: one countdown pass every four frames, with no rounding in the clock.
constexpr double kFrame = 0.25;
// Must stay 1 / kFrame: seconds() and the expected failure frames are computed from it, while the
// clock advances by kFrame.
constexpr int kFramesPerSecond = 4;

// The countdown on the gameplay controller's object in the gameplay scene, with a HUD label; the
// start value is given after the scene has come alive and before its first frame, as the level
// component does.
class Countdown : public gameplay_test::GameplayFixture {
protected:
    engine::Text* label = nullptr;
    // Counts on from start() across all calls to frames(), so it can be compared with an absolute
    // frame number.
    int framesRun = 0;

    // Call before frames(): the first frame already shows the start value and runs the time-out
    // check, so label, value and form must be set by then.
    void start(float value, bool mmss) {
        loadGameplay();
        engine().setClock(std::make_unique<engine::ManualClock>(kFrame));
        label = &engine().scene().createObject("TimerLabel").addComponent<engine::Text>();
        TimeScript& timer = countdown();
        timer.TimerText = label;
        timer.TimerVal = value;
        timer.mm_ss = mmss;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i, ++framesRun) session_->frame();
    }
    void seconds(int n) { frames(n * kFramesPerSecond); }
    bool levelFailed() { return shown("/UI/Fail"); }
    long failEvents() {
        // Matches whole strings, so User_Failed_12 is not counted while level 1 is selected.
        return std::count(events().begin(), events().end(), "User_Failed_" + std::to_string(level()));
    }
    int level() { return store().getInt("Selected_level", 1); }
    // Frames until the level has failed, or -1 within the limit.
    int framesUntilFailure(int limit) {
        // The limit is a total since start(), not a number of further frames: with 4 frames
        // already run and a limit of 10, at most six more follow.
        while (framesRun < limit) {
            frames(1);
            if (levelFailed()) return framesRun;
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

class CountdownDisplay : public Countdown, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(CountdownDisplay, OnePassShowsTheValueInItsForm) {
    const DisplayCase& c = GetParam();
    start(c.start, c.mmss);
    seconds(1);
    EXPECT_FLOAT_EQ(countdown().TimerVal, c.start - 1.0f);
    EXPECT_EQ(label->text(), c.shown);
}

// Minutes form rounds the seconds instead of cutting them: 30.5 leaves 29.5, shown as 00:30, and
// 1.3 leaves 0.3, shown as 00:00. The plain form keeps the fraction, so 91.5 leaves 90.5. Below
// zero neither form may print a minus sign.
INSTANTIATE_TEST_SUITE_P(Countdown, CountdownDisplay,
                         ::testing::Values(DisplayCase{"OneMinute", 61.0f, true, "01:00"},
                                           DisplayCase{"TwoMinutesFour", 125.0f, true, "02:04"},
                                           DisplayCase{"FiftyNine", 60.0f, true, "00:59"},
                                           DisplayCase{"ZeroMinutesSeconds", 1.0f, true, "00:00"},
                                           DisplayCase{"HalfRoundsAwayFromZero", 30.5f, true, "00:30"},
                                           DisplayCase{"LastHalfSecond", 1.3f, true, "00:00"},
                                           DisplayCase{"MinusHalfReadsZero", 0.5f, true, "00:00"},
                                           DisplayCase{"MinusPointThreeReadsZero", 0.7f, true, "00:00"},
                                           DisplayCase{"PlainWhole", 121.0f, false, "120"},
                                           DisplayCase{"PlainFraction", 91.5f, false, "90.5"},
                                           DisplayCase{"PlainNegativeReadsZero", 0.5f, false, "0"},
                                           DisplayCase{"PlainFarBelowZero", -30.0f, false, "0"},
                                           DisplayCase{"PlainZero", 1.0f, false, "0"}),
                         [](const auto& c) { return std::string(c.param.name); });

// Below zero the level has failed and the label is held, so the forms are checked on their own.
struct FormCase {
    float minutes;
    float seconds;
    std::string shown;
};

// The negative pairs are parts as the countdown computes them: -1 and -1 stand for one second
// below zero, -2 and -1 for -61. The pair 1 and 5 makes sure that holding negatives at zero leaves
// positive times alone.
TEST(CountdownForms, TimeOutReadsZeroInBothForms) {
    const FormCase cases[] = {{-1.0f, -1.0f, "00:00"}, {-2.0f, -1.0f, "00:00"}, {-1.0f, 0.0f, "00:00"},
                              {0.0f, -0.3f, "00:00"},  {0.0f, 0.0f, "00:00"},   {1.0f, 5.0f, "01:05"}};
    for (const FormCase& c : cases)
        EXPECT_EQ(CountdownText::minutesSeconds(c.minutes, c.seconds), c.shown)
            << c.minutes << ":" << c.seconds;
    EXPECT_EQ(CountdownText::plain(-0.5f), "0");
    EXPECT_EQ(CountdownText::plain(-61.0f), "0");
    EXPECT_EQ(CountdownText::plain(0.5f), "0.5");
}

// The minutes form is first written by a pass, so the start value reads plain even with mm_ss set.
// Frame 4 completes the second and leaves 89.5, which is one minute and 29.5 seconds, rounded to
// 30.
TEST_F(Countdown, ShowsPlainSecondsUntilTheFirstPass) {
    start(90.5f, true);
    frames(1);
    EXPECT_EQ(label->text(), "90.5");
    frames(kFramesPerSecond - 2);
    EXPECT_EQ(label->text(), "90.5") << "the first pass comes after one second of game time";
    frames(1);
    EXPECT_EQ(label->text(), "01:30");
}

// One pass takes -60 to -61. Dividing by 60 gives about -1.02, rounded down to -2, while the
// remainder keeps the sign of the value, -1. Below zero the two parts therefore no longer add up
// to the value: -2 * 60 - 1 is -121.
TEST_F(Countdown, MinutesAndSecondsKeepTheSignOfTheValue) {
    start(-60.0f, true);
    seconds(1);
    EXPECT_FLOAT_EQ(countdown().minutes, -2.0f) << "rounded down";
    EXPECT_FLOAT_EQ(countdown().seconds, -1.0f) << "truncating remainder";
}

struct FailureCase {
    const char* name;
    float start;
    int failFrame;  // the check runs before the passes of its frame, so one frame after the step
};

class CountdownFailure : public Countdown, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CountdownFailure, FailsTheFirstTimeTheTimeIsOut) {
    const FailureCase& c = GetParam();
    start(c.start, true);
    // The limit leaves two seconds beyond the expected frame, so a slightly late failure is
    // reported as its real frame instead of -1.
    EXPECT_EQ(framesUntilFailure(c.failFrame + 2 * kFramesPerSecond), c.failFrame);
    seconds(3);
    EXPECT_EQ(failEvents(), 1) << "the level fails once however long the time stays out";
}

// A pass falls on every fourth frame. A start of 3 reaches 0 in frame 12 and fails in frame 13. A
// start of 90.5 still has 0.5 left after 90 passes, which does not count as out; the 91st leaves
// -0.5 in frame 364 and the level fails in frame 365.
INSTANTIATE_TEST_SUITE_P(
    Countdown, CountdownFailure,
    ::testing::Values(FailureCase{"ZeroFailsInTheFirstFrame", 0.0f, 1},
                      FailureCase{"WholeSecondsReachZero", 3.0f, 3 * kFramesPerSecond + 1},
                      FailureCase{"FractionFailsAtMinusHalf", 90.5f, 91 * kFramesPerSecond + 1},
                      FailureCase{"AlreadyBelowZero", -5.0f, 1}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(Countdown, FractionalStartPassesHalfASecondAndFailsBelowZero) {
    start(2.5f, false);
    seconds(2);
    // One frame past the pass of frame 8, so the check has already seen the 0.5 it left. The same
    // offset makes frame 13 see the -0.5 from frame 12.
    frames(1);
    EXPECT_FLOAT_EQ(countdown().TimerVal, 0.5f);
    EXPECT_FALSE(levelFailed());
    seconds(1);
    EXPECT_FLOAT_EQ(countdown().TimerVal, -0.5f);
    EXPECT_TRUE(levelFailed());
}

TEST_F(Countdown, StopFreezesValueAndLabelButRecomputesTheParts) {
    start(125.0f, true);
    countdown().Stop = true;
    seconds(2);
    EXPECT_FLOAT_EQ(countdown().TimerVal, 125.0f);
    EXPECT_EQ(label->text(), "125") << "still the plain form of the first frame";
    EXPECT_FLOAT_EQ(countdown().minutes, 2.0f);
    EXPECT_FLOAT_EQ(countdown().seconds, 5.0f);
    // The loop kept running while stopped, so clearing the flag is enough to resume, with no new
    // startTimer().
    countdown().Stop = false;
    seconds(1);
    EXPECT_EQ(label->text(), "02:04");
}

TEST_F(Countdown, StoppedPlainCountLeavesTheLabel) {
    start(30.0f, false);
    seconds(1);
    countdown().Stop = true;
    seconds(2);
    EXPECT_FLOAT_EQ(countdown().TimerVal, 29.0f);
    EXPECT_EQ(label->text(), "29");
}

// Stop holds back the count but not the time-out check, so a value already at zero fails in the
// first frame.
TEST_F(Countdown, StoppedAtZeroStillFails) {
    start(0.0f, false);
    countdown().Stop = true;
    frames(1);
    EXPECT_TRUE(levelFailed());
}

// The component has already begun one loop by itself, and startTimer() does not replace it. Both
// take 1 off within the same second, so 100 drops to 98.
TEST_F(Countdown, EachStartAddsALoop) {
    start(100.0f, false);
    countdown().startTimer();
    seconds(1);
    EXPECT_FLOAT_EQ(countdown().TimerVal, 98.0f);
    EXPECT_EQ(label->text(), "98");
}

// Two loops are running when the object goes inactive. Had both survived or been restarted, the
// last two seconds would leave 96 instead of 98.
TEST_F(Countdown, DeactivationEndsTheLoopAndActivationStartsOne) {
    start(100.0f, false);
    countdown().startTimer();
    frames(1);
    at("/Gameplay").setActive(false);
    seconds(2);
    EXPECT_FLOAT_EQ(countdown().TimerVal, 100.0f);
    at("/Gameplay").setActive(true);
    seconds(2);
    EXPECT_FLOAT_EQ(countdown().TimerVal, 98.0f) << "one loop after activation, not the two from before";
}

// At this scale forty frames of 0.25 s advance game time by only 0.0001 s, far short of the second
// a pass needs.
TEST_F(Countdown, FollowsTheTimeScale) {
    start(100.0f, false);
    time().setTimeScale(0.00001f);
    seconds(10);
    EXPECT_FLOAT_EQ(countdown().TimerVal, 100.0f);
}

// Completion comes in frame 1, before the pass of frame 4 brings the value to 0. The twelve frames
// after it hold three passes: 0, -1, -2.
TEST_F(Countdown, AfterCompletionRunningOutChangesNothing) {
    start(1.0f, false);
    frames(1);
    controller().level_complete_dailoug();
    seconds(3);
    EXPECT_FALSE(levelFailed());
    EXPECT_EQ(failEvents(), 0);
    // Confirms that the completion itself registered; either the panel or the event is enough.
    EXPECT_TRUE(shown("/UI/Complete") || sent("User_Completed_" + std::to_string(level())));
    EXPECT_FLOAT_EQ(countdown().TimerVal, -2.0f) << "the count goes on below zero";
}

struct OutcomeCase {
    const char* name;
    bool mmss;
    bool complete;  // else failed
    std::string heldText;
};

class CountdownAfterOutcome : public Countdown, public ::testing::WithParamInterface<OutcomeCase> {};

// Three passes leave 72, or 01:12, when the outcome comes. Eighty more take the value to -8, so a
// label that was not held would have ended at zero.
TEST_P(CountdownAfterOutcome, LabelKeepsTheTimeLeftAtTheOutcome) {
    const OutcomeCase& c = GetParam();
    start(75.0f, c.mmss);
    seconds(3);
    frames(1);
    if (c.complete) {
        controller().level_complete_dailoug();
    } else {
        controller().level_fail_dailoug();
    }
    seconds(80);
    EXPECT_EQ(label->text(), c.heldText);
    EXPECT_LT(countdown().TimerVal, 0.0f) << "the count itself goes on";
}

INSTANTIATE_TEST_SUITE_P(Countdown, CountdownAfterOutcome,
                         ::testing::Values(OutcomeCase{"CompletedMinutesSeconds", true, true, "01:12"},
                                           OutcomeCase{"CompletedPlain", false, true, "72"},
                                           OutcomeCase{"FailedMinutesSeconds", true, false, "01:12"},
                                           OutcomeCase{"FailedPlain", false, false, "72"}),
                         [](const auto& c) { return std::string(c.param.name); });

// Neither TimerText nor a controller exists here, and their absence must not end the loop. Twelve
// frames make three passes, 1 down to -2, two of them after the time has run out.
TEST(CountdownAlone, WithoutLabelOrControllerItStillCounts) {
    engine::Engine engine;
    TimeScript& timer = engine.scene().createObject("Lonely").addComponent<TimeScript>();
    timer.TimerVal = 1.0f;
    for (int i = 0; i < 3 * kFramesPerSecond; ++i) engine.frame(kFrame);
    EXPECT_FLOAT_EQ(timer.TimerVal, -2.0f);
}

}  // namespace
