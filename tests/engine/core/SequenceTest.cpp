/*
 * Checks the two ways a component can spread work over time: sequences, which are coroutines that
 * advance frame by frame, and delayed calls, which run a named operation after some game time. The
 * test components write a step before and after each wait, so comparing the steps after a known
 * number of frames shows exactly when a sequence resumed or that it never did. The two differ in
 * what ends them: deactivating the owner stops its sequences but not its delayed calls, while
 * destroying it cancels both.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::SceneObject;
using engine::Task;

namespace {

class Owner : public engine::Component {
public:
    std::vector<std::string> steps;

    // The tag is taken by value because the coroutine keeps its parameters across the wait; a
    // reference to the caller's temporary string would dangle by the time the end step is written.
    Task waitGame(double seconds, std::string tag) {
        steps.push_back(tag + ":begin");
        co_await engine::wait::seconds(seconds);
        steps.push_back(tag + ":end");
    }
    Task waitReal(double seconds, std::string tag) {
        steps.push_back(tag + ":begin");
        co_await engine::wait::realSeconds(seconds);
        steps.push_back(tag + ":end");
    }
    // The first step is written at the start and one more in each following frame. With a count of
    // 3 the last step comes in the second frame, and the sequence ends in the third, after its
    // final wait.
    Task ticker(std::string tag, int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back(tag + std::to_string(i));
            co_await engine::wait::nextFrame();
        }
    }
    Task inner() {
        steps.push_back("inner:begin");
        co_await engine::wait::seconds(0.1);
        steps.push_back("inner:end");
    }
    Task outer() {
        steps.push_back("outer:begin");
        co_await inner();
        steps.push_back("outer:end");
    }
};

// The members are initialized in the order declared, each from the one before, so engine must stay
// first.
struct Fixture {
    Engine engine;
    SceneObject& object = engine.scene().createObject("Owner");
    Owner& owner = object.addComponent<Owner>();
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

TEST(Sequence, RunsSynchronouslyToItsFirstWaitAndAZeroWaitResumesNextFrame) {
    Fixture f;
    f.owner.startSequence(f.owner.waitGame(0.0, "zero"));
    EXPECT_EQ(f.owner.steps, (std::vector<std::string>{"zero:begin"}));
    // Even a wait of zero seconds suspends; it ends in the next frame, not inside startSequence.
    f.frames(1);
    EXPECT_EQ(f.owner.steps, (std::vector<std::string>{"zero:begin", "zero:end"}));
    EXPECT_EQ(f.engine.sequences().running(), 0u);
}

TEST(Sequence, GameWaitsStopOrCrawlAtTimeScaleZeroOrTinyWhileRealWaitsGoOn) {
    // At the tiny scale, 60 frames add up to only 0.00001 game seconds, so the half-second wait is
    // as good as stopped, while real time runs on.
    for (float scale : {0.0f, 0.00001f}) {
        Fixture f;
        f.engine.time().setTimeScale(scale);
        f.owner.startSequence(f.owner.waitGame(0.5, "game"));
        f.owner.startSequence(f.owner.waitReal(0.5, "real"));
        f.frames(29);  // 0.483 real seconds
        EXPECT_EQ(f.owner.steps, (std::vector<std::string>{"game:begin", "real:begin"})) << "scale " << scale;
        f.frames(31);  // one real second in all
        EXPECT_EQ(f.owner.steps, (std::vector<std::string>{"game:begin", "real:begin", "real:end"}))
            << "scale " << scale;
        f.engine.time().setTimeScale(1.0f);
        // Back at normal speed, 31 frames give 0.517 game seconds, enough for the whole wait of
        // 0.5.
        f.frames(31);
        EXPECT_EQ(f.owner.steps.back(), "game:end") << "scale " << scale;
    }
}

TEST(Sequence, GameWaitEndsWhenItsTimeHasPassed) {
    Fixture f;
    f.owner.startSequence(f.owner.waitGame(0.5, "w"));
    f.frames(29);  // 0.483 s
    EXPECT_EQ(f.owner.steps.size(), 1u);
    f.frames(1);  // 0.5 s
    EXPECT_EQ(f.owner.steps.size(), 2u);
}

TEST(Sequence, DeactivationAndDestructionEndIt) {
    Fixture f;
    f.owner.startSequence(f.owner.ticker("t", 100));
    f.frames(2);
    // Switching off ends the sequence for good: after being switched on again the owner writes no
    // t3 in the next three frames.
    f.object.setActive(false);
    f.object.setActive(true);
    f.frames(3);
    EXPECT_EQ(f.owner.steps, (std::vector<std::string>{"t0", "t1", "t2"}));
    EXPECT_EQ(f.engine.sequences().running(), 0u);

    f.owner.startSequence(f.owner.ticker("u", 100));
    EXPECT_EQ(f.engine.sequences().running(), 1u);
    f.object.destroy();
    // Checked before any frame runs, so the sequence must end within the destroy call itself.
    EXPECT_EQ(f.engine.sequences().running(), 0u) << "the owner is gone, so is its sequence";
    f.frames(3);
}

TEST(Sequence, AnInactiveOwnerCannotStartOne) {
    Fixture f;
    f.object.setActive(false);
    // An id of 0 means not started. No step is written either, as creating the task runs none of
    // its body.
    EXPECT_EQ(f.owner.startSequence(f.owner.ticker("t", 3)), 0u);
    EXPECT_TRUE(f.owner.steps.empty());
    EXPECT_TRUE(f.engine.log().contains("sequence not started"));
}

TEST(Sequence, SeveralOfOneOwnerRunIndependently) {
    Fixture f;
    const auto a = f.owner.startSequence(f.owner.ticker("a", 3));
    f.owner.startSequence(f.owner.ticker("b", 3));
    f.frames(1);
    // By now both have written steps 0 and 1. Stopping by id ends only the first, and the second
    // goes on to b2.
    f.owner.stopSequence(a);
    f.frames(3);
    EXPECT_EQ(f.owner.steps, (std::vector<std::string>{"a0", "b0", "a1", "b1", "b2"}));
}

TEST(Sequence, AnAwaitedTaskRunsAsAStepOfTheSameSequence) {
    Fixture f;
    f.owner.startSequence(f.owner.outer());
    EXPECT_EQ(f.owner.steps, (std::vector<std::string>{"outer:begin", "inner:begin"}));
    // Seven frames make 0.117 seconds, past the inner wait of 0.1. The outer task resumes in the
    // same frame in which the inner one ends.
    f.frames(7);
    EXPECT_EQ(f.owner.steps,
              (std::vector<std::string>{"outer:begin", "inner:begin", "inner:end", "outer:end"}));
    f.owner.startSequence(f.owner.outer());
    f.object.setActive(false);  // ends both levels
    f.object.setActive(true);
    // Ten frames, or 0.167 seconds, would have been enough for the inner wait, so a missing end
    // step shows that it was dropped.
    f.frames(10);
    EXPECT_EQ(f.owner.steps.back(), "inner:begin");
}

// A load that fails before or after its first wait; the sequence awaiting it must not go on.
class Loader : public engine::Component {
public:
    std::vector<std::string> steps;
    engine::Ref<SceneObject> level;  // empty: the level is not there

    Task load(bool waitFirst) {
        // Without the wait the failure happens inside startSequence; with it, in a later frame.
        // Both paths must end the same way.
        if (waitFirst) co_await engine::wait::nextFrame();
        // Reading the name through the empty reference fails before anything is added to the
        // steps.
        steps.push_back("loaded " + level->name());
    }
    Task playLevel(bool waitFirst) {
        // The failure passes through this wait into the parent, so the reward below is never
        // reached.
        co_await load(waitFirst);
        steps.push_back("reward granted");
    }
    static void describe(engine::TypeBuilder<Loader>& t) { t.name("Loader"); }
};

TEST(Sequence, AChildThatFailsEndsItsParentToo) {
    for (bool waitFirst : {false, true}) {
        Engine engine;
        auto& loader = engine.scene().createObject("Owner").addComponent<Loader>();
        loader.startSequence(loader.playLevel(waitFirst));
        for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60.0);
        EXPECT_TRUE(loader.steps.empty()) << "no reward after a failed load (waitFirst " << waitFirst << ")";
        EXPECT_EQ(engine.sequences().running(), 0u);
        // Two nested tasks end, but the failure is logged just once, for the sequence as a whole.
        EXPECT_EQ(engine.log().count("/Owner Loader sequence ended: empty reference to engine::SceneObject"),
                  1u);
    }
}

TEST(Sequence, TenThousandWaitingSequencesAllFinish) {
    Fixture f;
    // The waits range from 0.10 to 0.19 seconds, so they end in different frames, all within the
    // 20 frames (0.333 seconds) below. Each sequence writes two steps, hence 20000.
    for (int i = 0; i < 10000; ++i) f.owner.startSequence(f.owner.waitGame(0.1 + (i % 10) * 0.01, "s"));
    f.frames(20);
    EXPECT_EQ(f.engine.sequences().running(), 0u);
    EXPECT_EQ(f.owner.steps.size(), 20000u);
}

class Invoked : public engine::Component {
public:
    int calls = 0;
    int lastArg = 0;
    void ping() { ++calls; }
    void pingWith(int v) { lastArg = v; }
    // Delayed calls find their target by the names given here, not by the C++ method names.
    static void describe(engine::TypeBuilder<Invoked>& t) {
        t.name("Invoked").op("ping", &Invoked::ping).op("pingWith", &Invoked::pingWith);
    }
};

TEST(DelayedCall, RunsOnceAfterGameTimeEvenWhenDeactivated) {
    Engine engine;
    SceneObject& o = engine.scene().createObject("O");
    auto& c = o.addComponent<Invoked>();
    c.invoke("ping", 0.5f);
    c.invoke("pingWith", 0.1f, 7);
    // Both calls are already scheduled, and unlike sequences they go on while their object is
    // inactive.
    o.setActive(false);
    // 29 frames make 0.483 seconds: the call due at 0.1 has run, the one due at 0.5 is still
    // pending.
    for (int i = 0; i < 29; ++i) engine.frame(1.0 / 60.0);
    EXPECT_EQ(c.calls, 0);
    EXPECT_EQ(c.lastArg, 7);
    EXPECT_TRUE(c.isInvoking("ping"));
    for (int i = 0; i < 5; ++i) engine.frame(1.0 / 60.0);
    EXPECT_EQ(c.calls, 1);
    EXPECT_FALSE(c.isInvoking("ping"));
}

class Called : public engine::Component {
public:
    // Must be set before a call comes due, since note writes through it unchecked.
    std::vector<std::string>* order = nullptr;
    void note(const std::string& what) { order->push_back(what); }
    static void describe(engine::TypeBuilder<Called>& t) { t.name("Called").op("note", &Called::note); }
};

TEST(DelayedCall, CallsDueInOneFrameRunByDueTimeThenInTheOrderScheduled) {
    std::vector<std::string> order;
    Engine engine;
    auto& a = engine.scene().createObject("A").addComponent<Called>();
    auto& b = engine.scene().createObject("B").addComponent<Called>();
    a.order = b.order = &order;
    a.invoke("note", 0.05f, std::string("a 0.05"));
    b.invoke("note", 0.03f, std::string("b 0.03"));
    a.invoke("note", 0.03f, std::string("a 0.03"));
    b.invoke("note", 0.05f, std::string("b 0.05"));
    a.invoke("note", 0.01f, std::string("a 0.01"));
    // One long frame makes all five calls due together. The two at 0.03 run b before a, and the
    // two at 0.05 a before b, each pair as scheduled.
    engine.frame(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"a 0.01", "b 0.03", "a 0.03", "a 0.05", "b 0.05"}));
}

TEST(DelayedCall, DestroyingTheObjectCancelsIt) {
    Engine engine;
    SceneObject& o = engine.scene().createObject("O");
    auto& c = o.addComponent<Invoked>();
    c.invoke("ping", 0.1f);
    engine::Ref<Invoked> ref(c);
    o.destroy();
    // 20 frames reach 0.333 seconds, well past the delay of 0.1, so a call that was still
    // scheduled would have come due on the destroyed component.
    for (int i = 0; i < 20; ++i) engine.frame(1.0 / 60.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.delayedCalls().size(), 0u);
}

TEST(DelayedCall, UnknownOperationLogsAndDoesNothingElse) {
    Engine engine;
    auto& c = engine.scene().createObject("O").addComponent<Invoked>();
    c.invoke("nope", 0.0f);
    engine.frame(0.1);
    engine.frame(0.1);
    EXPECT_TRUE(engine.log().contains("no operation 'nope'"));
    EXPECT_EQ(c.calls, 0);
}

}  // namespace
