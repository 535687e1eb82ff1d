// Built with ThreadSanitizer only: the ad network's own thread answers while the main loop runs
// frames, screens ask for videos, watch, close early and are destroyed between the reward and its
// delivery. Every reward must reach its screen exactly once, on the main thread, and TSan must
// report nothing (it fails the run when it does).
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/MainLoopExecutor.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "game/ads/AdsController.h"
#include "game/ads/RewardedVideoListenrer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the screens were paid, kept outside them so destroyed screens can still be checked.
struct Ledger {
    std::map<int, int> paid;
    int offMainThread = 0;
    std::thread::id mainThread = std::this_thread::get_id();
};

class PayingScreen : public engine::Component, public RewardedVideoListenrer {
public:
    int id = 0;
    Ledger* ledger = nullptr;
    void RewardedVideoComplete() override {
        ++ledger->paid[id];
        if (std::this_thread::get_id() != ledger->mainThread) ++ledger->offMainThread;
    }
    static void describe(engine::TypeBuilder<PayingScreen>& t) { t.name("PayingScreen"); }
};

class ExecutorPump final : public engine::EngineSystem {
public:
    explicit ExecutorPump(engine::MainLoopExecutor& executor) : executor_(executor) {}
    void beginFrame() override { executor_.runPending(); }

private:
    engine::MainLoopExecutor& executor_;
};

constexpr int kFrames = 3000;
constexpr int kScreensPerScene = 4;
constexpr int kReloadEvery = 250;  // frames; each reload destroys every screen and a copied controller

class AdsThreads : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};
    std::shared_ptr<engine::MainLoopExecutor> executor =
        std::make_shared<engine::MainLoopExecutor>(engine.log());
    std::shared_ptr<engine::SimulatedAdNetwork> network = std::make_shared<engine::SimulatedAdNetwork>();
    ExecutorPump pump{*executor};
    Ledger ledger;
    std::vector<engine::Ref<PayingScreen>> screens;
    int nextId = 0;
    std::size_t nullCallbacks = 0;  // counted as written: the log keeps only its recent lines

    void SetUp() override {
        engine.log().addListener([this](const std::string& line) {
            if (line.find("Call Back Object is Null") != std::string::npos) ++nullCallbacks;
        });
        engine.setClock(std::make_unique<engine::ManualClock>(1.0 / 60.0));
        engine.provide(executor);
        engine.provide<engine::AdNetwork>(network);
        engine.addSystem(pump);
        engine.scenes().setBuildList({{0, "Main_Menu", ""}, {1, "Level1", ""}});
        engine.scenes().setBuilder([this](engine::Scene& scene, const engine::BuildEntry&, std::string&) {
            scene.createObject("Ads").addComponent<AdsController>().RewardedID = "unit";
            screens.clear();
            for (int i = 0; i < kScreensPerScene; ++i) addScreen(scene);
            return true;
        });
        engine.scenes().loadNow("Main_Menu");
    }
    void addScreen(engine::Scene& scene) {
        auto& screen = scene.createObject("Screen" + std::to_string(nextId)).addComponent<PayingScreen>();
        screen.id = nextId++;
        screen.ledger = &ledger;
        screens.emplace_back(screen);
    }
    void TearDown() override { AdsController::AdUtility.reset(); }
};

TEST_F(AdsThreads, EachRewardReachesItsLiveScreenOnceOnTheMainThread) {
    std::mt19937 random(7);
    std::map<int, int> expected;
    int rewards = 0, unpaid = 0, closedEarly = 0, destroyed = 0, reloads = 0, shows = 0;

    AdsController& ads = *AdsController::AdUtility;
    ads.Initialize(false);
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame > 0 && frame % kReloadEvery == 0) {
            engine.scenes().loadNow(frame / kReloadEvery % 2 ? "Level1" : "Main_Menu");
            ++reloads;
        }
        if (network->showing()) {
            auto* shownFor = dynamic_cast<PayingScreen*>(ads.RewardedcallbackObj.get());
            switch (random() % 4) {
                case 0:  // closed before the end
                    ++closedEarly;
                    break;
                case 1:  // watched, then the screen goes before the reward is delivered
                    network->reward();
                    ++rewards;
                    if (shownFor) {
                        shownFor->object().destroy();
                        ++destroyed;
                        addScreen(engine.scene());
                    }
                    ++unpaid;
                    break;
                default:  // watched to the end
                    network->reward();
                    ++rewards;
                    if (shownFor)
                        ++expected[shownFor->id];
                    else
                        ++unpaid;
                    break;
            }
            network->close();
            // As the headless runner does: the answers to the player's actions reach the main loop
            // at the next frame boundary, so the next show cannot take the listener first.
            while (network->pendingEvents() > 0) std::this_thread::yield();
        } else if (!screens.empty()) {
            engine::Ref<PayingScreen>& asking = screens[random() % screens.size()];
            if (PayingScreen* screen = asking.get(); screen && ads.ShowRewardedAd(screen)) ++shows;
        }
        engine.frame();
    }
    if (network->showing()) {
        network->close();
        ++closedEarly;
    }
    // Let every answer still owed arrive; the worker may get little time on a busy machine.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((network->pendingEvents() > 0 || executor->pending() > 0) &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.frame();
    }

    EXPECT_EQ(ledger.paid, expected);
    EXPECT_EQ(ledger.offMainThread, 0);
    EXPECT_EQ(nullCallbacks, static_cast<std::size_t>(unpaid));
    EXPECT_GT(shows, 100) << "the run should show many videos";
    EXPECT_GT(destroyed, 10);
    EXPECT_GT(closedEarly, 10);
    EXPECT_EQ(network->raisedEvents(), network->requests().size() + rewards + shows + 1)
        << "an answer to each request, a reward and a close a video, and the start-up";
    std::printf(
        "tsan ads run: %d frames, %llu callbacks from the network's thread (%zu requests), %d videos shown, "
        "%d rewards, %d closed early, %d screens destroyed before their reward, %d scene reloads\n",
        kFrames, static_cast<unsigned long long>(network->raisedEvents()), network->requests().size(), shows,
        rewards, closedEarly, destroyed, reloads);
}

}  // namespace
