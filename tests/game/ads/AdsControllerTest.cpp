/*
 * Drives the rewarded-video controller through a real session against the simulated ad network. A
 * test starts the controller, shows a video for a screen, makes the network reward or close it,
 * and then runs a frame, because the network's answers take effect only when the main loop handles
 * them. The controller is reached through the static AdUtility, and its start-up state is static
 * too, so both outlast a single scene. Request counts matter throughout: they show when the
 * controller asks for the next video.
 */
#include "game/ads/AdsController.h"

#include "app/runner/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/services/MainLoopExecutor.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "game/ads/RewardedVideoListenrer.h"
#include "tests/engine/store/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A screen that pays for a watched video, and notes where it was paid.
class PayingScreen : public engine::Component, public RewardedVideoListenrer {
public:
    int paid = 0;
    // Stays the id of no thread until a payment arrives, so comparing it with the main thread's id
    // also fails if nothing was paid.
    std::thread::id paidOn;
    void RewardedVideoComplete() override {
        ++paid;
        paidOn = std::this_thread::get_id();
    }
    static void describe(engine::TypeBuilder<PayingScreen>& t) { t.name("PayingScreen"); }
};

// A screen that asks for a video but cannot be paid.
class PlainScreen : public engine::Component {
public:
    static void describe(engine::TypeBuilder<PlainScreen>& t) { t.name("PlainScreen"); }
};

// A session whose scenes are built in code: each holds a controller object (as every scene file
// that carries one would) and two screens. The network is the headless one: it answers on its own
// thread at the next frame boundary.
class Ads : public ::testing::Test {
protected:
    engine::test::TempFolder folder;
    // Must come after folder: members are initialised in order and options() reads folder.path().
    // It also means the session is destroyed before its folder.
    runner::GameSession session{options()};
    // These plain pointers are set again by each scene build, so after another scene is loaded
    // they mean the new scene's screens.
    PayingScreen* first = nullptr;
    PayingScreen* second = nullptr;
    PlainScreen* plain = nullptr;
    engine::Ref<AdsController> built;  // the controller of the latest scene, a removed copy after a reload

    runner::SessionOptions options() {
        runner::SessionOptions o;
        o.dataDir = folder.path();
        return o;
    }
    void SetUp() override {
        engine::SceneManager& scenes = session.engine().scenes();
        // Two entries share one builder, so loading Level1 creates a second controller while the
        // first is still alive.
        scenes.setBuildList({{0, "Main_Menu", ""}, {1, "Level1", ""}});
        scenes.setBuilder([this](engine::Scene& scene, const engine::BuildEntry&, std::string&) {
            auto& controller = scene.createObject("Ads").addComponent<AdsController>();
            controller.RewardedID = "rewarded-unit";
            controller.keyword = "trucks";
            built = controller;
            first = &scene.createObject("Shop").addComponent<PayingScreen>();
            second = &scene.createObject("Complete").addComponent<PayingScreen>();
            plain = &scene.createObject("Plain").addComponent<PlainScreen>();
            return true;
        });
        scenes.loadNow("Main_Menu");
    }
    engine::SimulatedAdNetwork& network() { return *session.simulatedAds(); }
    AdsController& ads() {
        AdsController* c = AdsController::AdUtility.get();
        if (!c) throw std::runtime_error("no ad controller is registered");
        return *c;
    }
    engine::Log& log() { return session.engine().log(); }
    void frame() { session.frame(); }
    // Started with the given consent, its answers handled: a video is loaded.
    void start(bool consent = true) {
        // Initialize only sends the requests. The frame after it delivers the network's answer,
        // which completes the start-up and, with fill on, leaves a video loaded.
        ads().Initialize(consent);
        frame();
    }
    // The screen saw a video that closed without paying; the next one is loaded.
    void watchedWithoutReward(engine::Component* screen) {
        // Needs a loaded video. The first frame handles the close, which asks for the next video,
        // and the second frame delivers the answer to that request.
        ads().ShowRewardedAd(screen);
        network().close();
        frame();
        frame();
    }
};

TEST_F(Ads, BeforeStartUpNothingShowsAndNothingIsAsked) {
    EXPECT_FALSE(AdsController::IsInitialized());
    // The refused show logs that it is requesting a video, yet no request may reach a network that
    // has not been started, which the last check confirms.
    EXPECT_FALSE(ads().ShowRewardedAd(first));
    EXPECT_FALSE(network().showing());
    EXPECT_TRUE(log().contains("AdsController::Cant Show Rewarded Video, Ad not Loaded Yet."));
    EXPECT_TRUE(log().contains("Requesting Rewarded Ad."));
    EXPECT_FALSE(log().contains("AdsController::Requesting")) << "that line has no prefix";
    EXPECT_EQ(ads().RewardedcallbackObj.get(), nullptr) << "the listener is left as it was";
    EXPECT_TRUE(network().requests().empty()) << "the network is not started";
}

TEST_F(Ads, StartUpLoadsTheFirstVideoSoTheFirstPressShowsIt) {
    ads().Initialize(true);
    EXPECT_FALSE(AdsController::IsInitialized()) << "only once the network has answered, on the main loop";
    EXPECT_TRUE(network().partnerConsent());
    EXPECT_TRUE(network().pauseWhileShowing());
    EXPECT_EQ(network().requestConfiguration().childDirected,
              engine::AdRequestConfiguration::ChildDirected::Unspecified);
    // Two requests go out inside Initialize and the third follows when the frame handles the
    // network's answer, so a started controller has made three.
    EXPECT_EQ(network().requests().size(), 2u) << "asked before and after subscribing";
    frame();
    EXPECT_TRUE(AdsController::IsInitialized());
    EXPECT_EQ(network().requests().size(), 3u) << "and once more when the start-up is done";
    EXPECT_TRUE(log().contains("AdsController::HandleRewardBasedVideoLoaded event received"));
    EXPECT_TRUE(ads().ShowRewardedAd(first));
    EXPECT_TRUE(network().showing());
    EXPECT_EQ(ads().RewardedcallbackObj.get(), first);
}

TEST_F(Ads, EveryRequestNamesTheUnitTheDevicesAndTheKeyword) {
    start();
    // The loop would pass on an empty list. That start-up makes three requests is checked in the
    // test before this one.
    for (const engine::AdRequest& request : network().requests()) {
        EXPECT_EQ(request.adUnit, "rewarded-unit");
        EXPECT_EQ(request.testDevices,
                  (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
        EXPECT_EQ(request.keywords, std::vector<std::string>{"trucks"});
        EXPECT_FALSE(request.childDirected);
        EXPECT_EQ(request.extras.at("color_bg"), "9B30FF");
    }
}

// consent is the answer given to Initialize, and npa is whether the requests must then carry that
// extra: refusing consent adds it, giving consent leaves it out.
struct ConsentCase {
    const char* name;
    bool consent;
    bool npa;
};

class Consent : public Ads, public ::testing::WithParamInterface<ConsentCase> {};

// Requests from start-up, from a show without a video and from a close all follow the answer.
TEST_P(Consent, DecidesTheNonPersonalisedExtraOfEveryRequest) {
    start(GetParam().consent);
    watchedWithoutReward(first);
    // The next video is already loaded at this point, so the second watch still shows one. Only
    // the request made by its close goes unfilled, which leaves the last press without a video.
    network().setFill(false);
    watchedWithoutReward(first);
    EXPECT_FALSE(ads().ShowRewardedAd(first));
    // Start-up makes 3 requests, the first close the 4th, the second close the 5th and the refused
    // press the 6th.
    ASSERT_EQ(network().requests().size(), 6u) << "three at start-up, one a close, one the press";
    for (const engine::AdRequest& request : network().requests()) {
        // Without the restriction the key must be absent altogether, not present with another
        // value.
        EXPECT_EQ(request.extras.count("npa"), GetParam().npa ? 1u : 0u);
        if (GetParam().npa) {
            EXPECT_EQ(request.extras.at("npa"), "1");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, Consent,
                         ::testing::Values(ConsentCase{"No", false, true}, ConsentCase{"Yes", true, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Ads, WithNoFillNothingShowsAndEachPressAsksAgain) {
    network().setFill(false);
    start();
    EXPECT_TRUE(log().contains(
        "AdsController::HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    const std::size_t asked = network().requests().size();
    frame();
    frame();
    EXPECT_EQ(network().requests().size(), asked) << "no retry of its own";
    EXPECT_FALSE(ads().ShowRewardedAd(first));
    EXPECT_EQ(network().requests().size(), asked + 1);
    EXPECT_EQ(ads().RewardedcallbackObj.get(), nullptr);
    network().setFill(true);
    // Whether a request is filled is settled when it is made. This frame answers the earlier
    // press, which asked while fill was off, so the press below is refused too but sends a request
    // that can be filled.
    frame();
    EXPECT_FALSE(ads().ShowRewardedAd(first)) << "that press's request was made without fill";
    frame();
    EXPECT_TRUE(ads().ShowRewardedAd(first)) << "the next press's request filled";
}

TEST_F(Ads, AWatchedVideoPaysItsScreenOnceOnTheMainThread) {
    start();
    ASSERT_TRUE(ads().ShowRewardedAd(first));
    // The reward is raised on the network's own thread and waits for the main loop, so the payment
    // must not be visible until the frame below.
    network().reward();
    EXPECT_EQ(first->paid, 0) << "nothing is paid before the main loop runs the answer";
    frame();
    EXPECT_EQ(first->paid, 1);
    EXPECT_EQ(first->paidOn, std::this_thread::get_id());
    EXPECT_TRUE(log().contains("AdsController::Rewarded Video Complete User Shall be rewarded"));
    // Counted after the reward and before the close, so the one extra request below can only come
    // from the close.
    const std::size_t asked = network().requests().size();
    network().close();
    frame();
    frame();
    EXPECT_EQ(first->paid, 1);
    EXPECT_EQ(second->paid, 0);
    EXPECT_TRUE(log().contains("AdsController::HandleRewardBasedVideoClosed event received"));
    EXPECT_EQ(network().requests().size(), asked + 1) << "the close asks for the next video";
    EXPECT_TRUE(network().isLoaded());
    EXPECT_EQ(ads().RewardedcallbackObj.get(), first) << "stays until the next show replaces it";
}

TEST_F(Ads, AVideoClosedEarlyPaysNothingAndAsksForTheNext) {
    start();
    const std::size_t asked = network().requests().size();
    watchedWithoutReward(first);
    EXPECT_EQ(first->paid, 0);
    EXPECT_EQ(network().requests().size(), asked + 1);
    EXPECT_TRUE(network().isLoaded());
}

TEST_F(Ads, TheRewardGoesToTheLastScreenThatSawAVideo) {
    start();
    watchedWithoutReward(first);
    ASSERT_TRUE(ads().ShowRewardedAd(second));
    // A refused show must leave the registered listener alone. If it put first in place, the
    // reward for the video second is watching would go to the wrong screen.
    EXPECT_FALSE(ads().ShowRewardedAd(first)) << "nothing loaded while the second video shows";
    network().reward();
    frame();
    EXPECT_EQ(second->paid, 1);
    EXPECT_EQ(first->paid, 0);
}

// The two ways a reward finds no listener: the caller does not implement the listener interface,
// or it was destroyed while its video was showing.
struct NotPaidCase {
    const char* name;
    enum Caller { NotAListener, Destroyed } caller;
};

class UnpaidReward : public Ads, public ::testing::WithParamInterface<NotPaidCase> {};

TEST_P(UnpaidReward, IsLoggedAndPaysNobody) {
    start();
    // Registers second as an earlier listener, so the final check proves that the reward does not
    // fall back to it.
    watchedWithoutReward(second);
    if (GetParam().caller == NotPaidCase::NotAListener) {
        ads().ShowRewardedAd(plain);
        EXPECT_EQ(ads().RewardedcallbackObj.get(), nullptr)
            << "a caller that cannot be paid replaces the last listener";
    } else {
        ads().ShowRewardedAd(first);
        // The frame lets the destruction take effect before the reward arrives, so the
        // controller's reference to the listener reads as null.
        first->object().destroy();
        frame();
    }
    network().reward();
    frame();
    EXPECT_TRUE(
        log().contains("AdsController::Call Back Object is Null, Cant Reward Users. Needs a Fix in Code."));
    EXPECT_EQ(second->paid, 0);
}

INSTANTIATE_TEST_SUITE_P(Ads, UnpaidReward,
                         ::testing::Values(NotPaidCase{"CallerIsNotAListener", NotPaidCase::NotAListener},
                                           NotPaidCase{"ListenerDestroyedBeforeTheReward",
                                                       NotPaidCase::Destroyed}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Ads, AControllerThatIsGoneHearsNothingMore) {
    start();
    ads().ShowRewardedAd(first);
    // The video is still showing when the controller goes, so the reward and the close below are
    // raised with no controller left to hear them.
    AdsController::AdUtility->object().destroy();
    frame();
    // The flag is static and would otherwise stay set for the next controller, including the one
    // in the next test.
    EXPECT_FALSE(AdsController::IsInitialized()) << "a later controller starts afresh";
    network().reward();
    network().close();
    frame();
    EXPECT_EQ(session.engine().service<engine::MainLoopExecutor>()->pending(), 0u);
    frame();
    EXPECT_EQ(first->paid, 0);
}

TEST_F(Ads, ShowingForNobodyKeepsThePreviousListener) {
    start();
    watchedWithoutReward(first);
    // A null caller is treated differently from a screen that cannot be paid: it keeps the earlier
    // listener, so first gets the reward, whereas the plain screen clears it.
    ads().ShowRewardedAd(nullptr);
    network().reward();
    frame();
    EXPECT_EQ(first->paid, 1);
}

TEST_F(Ads, TheFirstControllerOutlivesSceneChangesAndCopiesRemoveThemselves) {
    start();
    AdsController* original = AdsController::AdUtility.get();
    ASSERT_NE(original, nullptr);
    // The first controller has been moved out of its scene into the survivors' scene, which is why
    // loading another scene does not destroy it.
    EXPECT_EQ(&original->object().scene(), &session.engine().survivors());
    // Builds Level1 with a controller of its own, which finds AdUtility already taken and removes
    // itself by the end of the next frame.
    session.engine().scenes().loadNow("Level1");
    frame();
    EXPECT_EQ(AdsController::AdUtility.get(), original);
    EXPECT_EQ(built.get(), nullptr) << "the reloaded scene's copy is gone";
    EXPECT_EQ(session.engine().findPath("/Ads"), &original->object());
    EXPECT_TRUE(AdsController::IsInitialized()) << "the copy's removal did not reset the start-up";

    // The first one still listens: the copy's removal did not unsubscribe it.
    ASSERT_TRUE(ads().ShowRewardedAd(second));
    network().reward();
    frame();
    EXPECT_EQ(second->paid, 1);
}

}  // namespace
