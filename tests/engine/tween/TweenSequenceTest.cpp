/*
 * Checks how a sequence lays tweens, waits and callbacks out on one timeline and plays them. Each
 * test builds a sequence from the fixture's linear tweens, advances the engine in frames of 0.05 s
 * and compares the values, or the order of the recorded events, with the timeline worked out by
 * hand. The later tests cover clocks, killing and endless loops, where the sequence and the tweens
 * inside it could disagree.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Ease;

namespace {

struct SequenceWorld : ::testing::Test {
    engine::Engine engine;
    engine::TweenSystem& tweens = engine::TweenSystem::install(engine);
    // All start at 0 and are tweened to 1 linearly, so a value reads directly as the share of its
    // tween that has passed.
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<std::string> events;

    engine::Tween linear(float* value, float duration) {
        return tweens.floatTo(value, 1.0f, duration).setEase(Ease::Linear);
    }
    void run(double seconds) {
        // Rounds to whole frames, 0.75 s being 15. Truncating could lose a frame when the product
        // lands just below a whole number.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 20.0)); i < n; ++i) engine.frame(0.05);
    }
};

TEST_F(SequenceWorld, AppendRunsAfterJoinRunsAlongAndIntervalsWait) {
    engine::TweenSequence s = tweens.sequence()
                                  .append(linear(&a, 1.0f))
                                  .append(linear(&b, 1.0f))
                                  .join(linear(&c, 0.5f))
                                  .appendInterval(0.5f)
                                  .onComplete([&] { events.push_back("done"); });
    // a runs from 0 to 1 s and b from 1 to 2. c is joined to b and runs from 1 to 1.5, and the
    // interval lasts until 2.5. The check at 1.25 s therefore finds b at a quarter and c at half.
    EXPECT_FLOAT_EQ(s.duration(), 2.5f);
    run(0.5);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(b, 0.0f);
    run(0.75);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.25f, 1e-3f);
    EXPECT_NEAR(c, 0.5f, 1e-3f);
    // Brings the clock to 2.45 s: all tweens are done, but 0.05 s of the interval is left.
    run(1.2);
    EXPECT_TRUE(events.empty());  // the interval still runs
    run(0.1);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceWorld, ATweensDelayIsPartOfItsSlot) {
    engine::TweenSequence s =
        tweens.sequence().append(linear(&a, 1.0f).setDelay(0.5f)).append(linear(&b, 1.0f));
    // Half a second of delay plus 1 s for a, then 1 s for b. At 1.75 s b is a quarter through, so
    // it waited for the delay as well.
    EXPECT_FLOAT_EQ(s.duration(), 2.5f);
    run(0.4);
    EXPECT_EQ(a, 0.0f);
    run(1.35);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.25f, 1e-3f);
}

// a ends at 0.5 s and the callback is due at that same moment, yet a-end must come first. insert
// takes a time on the sequence's own timeline, so b starts at 0.25 s although it was added last.
TEST_F(SequenceWorld, TweensInsideFireTheirCallbacksInTimelineOrder) {
    tweens.sequence()
        .append(linear(&a, 0.5f).onStart([&] { events.push_back("a-start"); }).onComplete([&] {
            events.push_back("a-end");
        }))
        .appendCallback([&] { events.push_back("call"); })
        .insert(0.25f, linear(&b, 0.5f).onStart([&] { events.push_back("b-start"); }))
        .onComplete([&] { events.push_back("done"); });
    run(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"a-start", "b-start", "a-end", "call", "done"}));
}

TEST_F(SequenceWorld, SequenceClockGovernsItsTweens) {
    // Game time stands still from here on, so whatever moves is running on real time.
    engine.time().setTimeScale(0.0f);
    tweens.sequence()
        .append(linear(&a, 1.0f).setUpdate(engine::UpdateClock::Game))
        .setUpdate(engine::UpdateClock::Real);
    // The reverse case: the sequence keeps the default clock, which stands, and the tween's own
    // choice of real time does not set it free.
    tweens.sequence().append(linear(&b, 1.0f).setUpdate(engine::UpdateClock::Real));
    run(0.5);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(b, 0.0f);
}

TEST_F(SequenceWorld, KillEndsTheSequenceAndItsTweensSilently) {
    engine::TweenSequence s =
        tweens.sequence().append(linear(&a, 1.0f).onComplete([&] { events.push_back("a"); }));
    // The callback is added through the handle after building, and killing must silence it just
    // like the one on the tween.
    s.onComplete([&] { events.push_back("done"); });
    run(0.5);
    s.kill();
    run(1.0);
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(tweens.activeTweens(), 0u);
    EXPECT_EQ(tweens.activeSequences(), 0u);
}

TEST_F(SequenceWorld, AKilledTweenLeavesTheRestOfTheSequenceRunning) {
    float target = 0.0f;
    tweens.sequence().append(linear(&target, 1.0f)).append(linear(&b, 1.0f)).onComplete([&] {
        events.push_back("done");
    });
    run(0.5);
    // A tween inside a sequence can still be found by the value it drives. One tween is killed,
    // and its value stays where it was.
    EXPECT_EQ(tweens.kill(&target), 1);
    // Ends at 2.1 s, just past the 2 s the two slots take, so b has finished and the sequence has
    // completed.
    run(1.6);
    EXPECT_NEAR(target, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(SequenceWorld, AnEndlessTweenPlaysOneLoopInASequence) {
    engine::TweenSequence s =
        tweens.sequence().append(linear(&a, 1.0f).setLoops(-1)).onComplete([&] { events.push_back("done"); });
    // An endless loop has no end for the sequence to reach, so it counts as a single pass of 1 s.
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    run(1.1);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

}  // namespace
