/*
 * Takes the simulated ad network through loading, showing, rewarding and closing, and checks what
 * it reports and when. Most of its tests run on a paced clock: calls queue answers, and
 * deliverUntil(t) raises those due by the absolute time t, on the network's own thread, before the
 * test reads the results. Heard collects the callbacks under a lock because they arrive on that
 * other thread. The last tests cover the request builder and the video layout, which need no
 * network.
 */
#include "engine/services/AdRequest.h"
#include "engine/services/AdVideoLayout.h"
#include "engine/services/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::AdRequest;
using engine::SimulatedAdNetwork;

// Records what the network says and on which thread, as it says it.
struct Heard {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> said;
    std::vector<std::thread::id> threads;

    // Both lists grow under one lock, so said[i] was heard on threads[i].
    void note(std::string what) {
        std::lock_guard lock(mutex);
        said.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
        changed.notify_all();
    }
    std::vector<std::string> snapshot() {
        std::lock_guard lock(mutex);
        return said;
    }
    // The callbacks capture this, so the recorder must be alive whenever the network raises one.
    // The reward's arguments are dropped; only the fact of it is noted.
    engine::RewardedVideoEvents events() {
        engine::RewardedVideoEvents e;
        e.loaded = [this] { note("loaded"); };
        e.failedToLoad = [this](const std::string& message) { note("failed: " + message); };
        e.rewarded = [this](const std::string&, double) { note("rewarded"); };
        e.closed = [this] { note("closed"); };
        return e;
    }
};

class PacedNetwork : public ::testing::Test {
protected:
    SimulatedAdNetwork net;
    Heard heard;
    void SetUp() override {
        net.usePacedClock();
        net.setEvents(heard.events());
    }
    // Asks and then moves the clock by exactly the latency, so the answer is in when this returns.
    void loadNow() {
        net.load(AdRequest{}, "unit");
        net.deliverUntil(now_ += net.latency());
    }
    // Time reached by loadNow alone; a deliverUntil called with a number of its own does not move
    // it.
    double now_ = 0.0;
};

TEST_F(PacedNetwork, AnswersOnItsOwnThreadOnceTheLatencyHasPassed) {
    net.setLatency(0.5);
    net.load(AdRequest{}, "unit");
    net.deliverUntil(0.49);
    EXPECT_TRUE(heard.snapshot().empty());
    EXPECT_FALSE(net.isLoaded());
    EXPECT_EQ(net.pendingEvents(), 1u);
    net.deliverUntil(0.5);
    EXPECT_EQ(heard.snapshot(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(net.isLoaded());
    EXPECT_EQ(net.pendingEvents(), 0u);
    EXPECT_EQ(net.raisedEvents(), 1u);
    EXPECT_NE(heard.threads.front(), std::this_thread::get_id());
}

struct FillCase {
    const char* name;
    bool fill;
    const char* heard;
    bool loaded;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class Fill : public PacedNetwork, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, DecidesWhetherALoadSucceeds) {
    net.setFill(GetParam().fill);
    loadNow();
    EXPECT_EQ(heard.snapshot(), std::vector<std::string>{GetParam().heard});
    EXPECT_EQ(net.isLoaded(), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Ads, Fill,
                         ::testing::Values(FillCase{"On", true, "loaded", true},
                                           FillCase{"Off", false, "failed: No fill", false}),
                         [](const auto& c) { return std::string(c.param.name); });

// The outcome is settled when load is called, not when the answer falls due: fill goes off before
// 1.0, yet the load succeeds.
TEST_F(PacedNetwork, FillHoldsForTheRequestsMadeUnderIt) {
    net.setLatency(1.0);
    net.load(AdRequest{}, "unit");
    net.setFill(false);
    net.deliverUntil(1.0);
    EXPECT_EQ(heard.snapshot(), std::vector<std::string>{"loaded"});
}

TEST_F(PacedNetwork, AShownVideoPaysOnceAndCloses) {
    EXPECT_FALSE(net.reward()) << "nothing is showing yet";
    net.show();
    EXPECT_FALSE(net.showing()) << "nothing was loaded";
    loadNow();
    net.show();
    EXPECT_TRUE(net.showing());
    EXPECT_FALSE(net.isLoaded()) << "a shown video is used up";
    EXPECT_TRUE(net.reward());
    EXPECT_FALSE(net.reward()) << "one reward a video";
    EXPECT_TRUE(net.close());
    EXPECT_FALSE(net.close());
    EXPECT_FALSE(net.reward());
    net.deliverUntil(now_);
    EXPECT_EQ(heard.snapshot(), (std::vector<std::string>{"loaded", "rewarded", "closed"}));
}

TEST_F(PacedNetwork, NoVideoIsReadyAgainBeforeTheLastCloseIsRaised) {
    loadNow();
    net.show();
    // No latency is set, and the answer is due at now_ already, so it arrives while the first
    // video is showing.
    net.load(AdRequest{}, "unit");
    net.deliverUntil(now_);
    EXPECT_FALSE(net.isLoaded()) << "loaded while the video is up";
    net.close();
    EXPECT_FALSE(net.showing());
    EXPECT_FALSE(net.isLoaded()) << "closed by the player, the close not yet raised";
    net.show();
    EXPECT_FALSE(net.showing());
    net.deliverUntil(now_);
    EXPECT_TRUE(net.isLoaded());
}

TEST_F(PacedNetwork, EachShowMayPayAgain) {
    for (int video = 0; video < 2; ++video) {
        loadNow();
        net.show();
        EXPECT_TRUE(net.reward()) << "video " << video;
        // The close is raised by the next round's loadNow, before show needs the network free
        // again.
        net.close();
    }
}

TEST_F(PacedNetwork, StartUpCompletesOnItsThreadAfterTheLatency) {
    net.setLatency(0.25);
    std::thread::id completedOn;
    net.initialize([&] { completedOn = std::this_thread::get_id(); });
    net.deliverUntil(0.2);
    EXPECT_FALSE(net.initialized());
    net.deliverUntil(0.25);
    EXPECT_TRUE(net.initialized());
    // A default id matches no thread, so this shows the callback ran at all.
    EXPECT_NE(completedOn, std::thread::id{});
    EXPECT_NE(completedOn, std::this_thread::get_id());
}

TEST_F(PacedNetwork, AnswersDueTogetherComeInTheOrderAsked) {
    // Opposite fills let the two answers be told apart; both are due at 0.0, so only the order of
    // asking can rank them.
    net.setFill(false);
    net.load(AdRequest{}, "unit");
    net.setFill(true);
    net.load(AdRequest{}, "unit");
    net.deliverUntil(0.0);
    EXPECT_EQ(heard.snapshot(), (std::vector<std::string>{"failed: No fill", "loaded"}));
}

TEST_F(PacedNetwork, AReplacedListenerHearsNothingMore) {
    net.setLatency(0.1);
    net.load(AdRequest{}, "unit");
    // Swaps in a listener with no callbacks while the answer is pending; what counts is the
    // listener in place at delivery, not at the request.
    net.setEvents({});
    net.deliverUntil(0.1);
    EXPECT_TRUE(heard.snapshot().empty());
    EXPECT_TRUE(net.isLoaded()) << "the load itself still happened";
}

TEST_F(PacedNetwork, RecordsEveryRequestWithItsUnit) {
    AdRequest r;
    r.extras["npa"] = "1";
    // Requests are on record as soon as load is called; no answer has to be delivered first.
    net.load(r, "first");
    net.load(AdRequest{}, "second");
    ASSERT_EQ(net.requests().size(), 2u);
    EXPECT_EQ(net.requests()[0].adUnit, "first");
    EXPECT_EQ(net.requests()[0].extras.at("npa"), "1");
    EXPECT_EQ(net.requests()[1].adUnit, "second");
}

TEST(SimulatedAdNetwork, OnTheWallClockAnswersArriveByThemselves) {
    SimulatedAdNetwork net;
    Heard heard;
    net.setEvents(heard.events());
    net.setLatency(0.01);
    net.load(AdRequest{}, "unit");
    std::unique_lock lock(heard.mutex);
    // The wait lets go of the lock so note can run, and the condition covers an answer that came
    // before the wait began. Ten seconds is only a ceiling over the 0.01 s latency, for slow
    // machines.
    ASSERT_TRUE(heard.changed.wait_for(lock, std::chrono::seconds(10), [&] { return !heard.said.empty(); }));
    EXPECT_EQ(heard.said.front(), "loaded");
}

TEST(SimulatedAdNetwork, GoesAwayWithAnswersStillOwed) {
    // Outside the block, so it outlives the network and can be read once the network is gone with
    // its 30 s answer undelivered.
    Heard heard;
    {
        SimulatedAdNetwork net;
        net.setEvents(heard.events());
        net.setLatency(30.0);
        net.load(AdRequest{}, "unit");
    }
    EXPECT_TRUE(heard.snapshot().empty());
}

TEST(AdRequestBuilder, KeepsTheOrderOfDevicesAndKeywordsAndTheLastExtraOfAKey) {
    const AdRequest r = engine::AdRequestBuilder()
                            .addTestDevice("SIMULATOR")
                            .addTestDevice("PHONE")
                            .addKeyword("games")
                            .tagForChildDirectedTreatment(true)
                            .addExtra("npa", "0")
                            .addExtra("npa", "1")
                            .build();
    EXPECT_EQ(r.testDevices, (std::vector<std::string>{"SIMULATOR", "PHONE"}));
    EXPECT_EQ(r.keywords, std::vector<std::string>{"games"});
    EXPECT_TRUE(r.childDirected);
    EXPECT_EQ(r.extras.size(), 1u);
    EXPECT_EQ(r.extras.at("npa"), "1");
}

struct CountdownCase {
    double left;
    const char* text;
};

TEST(AdVideoLayout, CountdownRoundsUpAndEndsWithTheReward) {
    // A part of a second counts as a whole one, so 4.01 shows 5 and 0.2 shows 1; at zero or below
    // the text changes.
    const CountdownCase cases[] = {{5.0, "Reward in 5 s"},
                                   {4.01, "Reward in 5 s"},
                                   {0.2, "Reward in 1 s"},
                                   {0.0, "Reward earned"},
                                   {-1.0, "Reward earned"}};
    for (const auto& c : cases) EXPECT_EQ(engine::AdVideoLayout::countdown(c.left), c.text) << c.left;
}

TEST(AdVideoLayout, TheCloseButtonSitsInTheTopRightCorner) {
    const engine::AdVideoLayout layout = engine::AdVideoLayout::of({1200.0f, 600.0f});
    EXPECT_TRUE(layout.onClose({1150.0f, 50.0f}));
    EXPECT_FALSE(layout.onClose({600.0f, 300.0f}));
    EXPECT_FALSE(layout.onClose({50.0f, 50.0f}));
    // The button keeps a gap from the right and top edges; y grows downwards, so the top is at 0.
    EXPECT_LT(layout.closeMax.x, 1200.0f);
    EXPECT_GT(layout.closeMin.y, 0.0f);
}

}  // namespace
