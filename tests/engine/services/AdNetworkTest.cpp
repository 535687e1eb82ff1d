#include "engine/core/Log.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/MainLoopExecutor.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using engine::AdRequest;
using engine::SimulatedAdNetwork;

// Counts what the network reports, the way a game listener would: through the main-loop executor.
struct Listener {
    engine::Log log;
    engine::MainLoopExecutor executor{log};
    int loaded = 0, failed = 0, rewarded = 0, closed = 0;
    std::thread::id rewardThread;

    engine::RewardedVideoEvents events() {
        engine::RewardedVideoEvents e;
        e.loaded = [this] { executor.post([this] { ++loaded; }); };
        e.failedToLoad = [this](const std::string&) { executor.post([this] { ++failed; }); };
        e.rewarded = [this](const std::string&, double) {
            executor.post([this] {
                ++rewarded;
                rewardThread = std::this_thread::get_id();
            });
        };
        e.closed = [this] { executor.post([this] { ++closed; }); };
        return e;
    }
};

TEST(SimulatedAdNetwork, FillDecidesLoadsAndOnlyAShowingVideoPaysOrCloses) {
    SimulatedAdNetwork net;
    Listener l;
    net.setRewardedEvents(l.events());
    EXPECT_FALSE(net.reward()) << "nothing is showing yet";
    net.setFill(false);
    net.loadRewarded(AdRequest{});
    EXPECT_FALSE(net.rewardedLoaded());
    net.setFill(true);
    AdRequest r;
    r.extras["npa"] = "1";
    net.loadRewarded(r);
    EXPECT_TRUE(net.rewardedLoaded());
    net.showRewarded();
    EXPECT_TRUE(net.showing());
    EXPECT_FALSE(net.rewardedLoaded()) << "a shown video is used up";
    EXPECT_TRUE(net.reward());
    EXPECT_TRUE(net.close());
    EXPECT_FALSE(net.close());
    l.executor.runPending();
    EXPECT_EQ(l.failed, 1);
    EXPECT_EQ(l.loaded, 1);
    EXPECT_EQ(l.rewarded, 1);
    EXPECT_EQ(l.closed, 1);
    ASSERT_EQ(net.requests().size(), 2u);
    EXPECT_EQ(net.requests().back().extras.at("npa"), "1");
}

TEST(SimulatedAdNetwork, CallbacksFromAnotherThreadReachTheMainLoopOnly) {
    SimulatedAdNetwork net;
    net.setCallbacksFromThread(true);
    Listener l;
    net.setRewardedEvents(l.events());
    net.loadRewarded(AdRequest{});
    net.showRewarded();
    net.reward();
    net.close();
    EXPECT_EQ(l.rewarded, 0) << "nothing touches game state before the main loop runs it";
    l.executor.runPending();
    EXPECT_EQ(l.rewarded, 1);
    EXPECT_EQ(l.closed, 1);
    EXPECT_EQ(l.rewardThread, std::this_thread::get_id());
}

}  // namespace
