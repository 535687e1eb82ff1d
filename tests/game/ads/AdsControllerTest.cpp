/*
 * Drives the rewarded video controller against a simulated ad network and checks what is
 * requested, shown, logged and paid. Scenes are built in code with a controller and three screens;
 * a test asks for a video, shows it for a screen, then makes the network report a reward or a
 * close. Network events take effect on the main loop, so a frame has to run before their results
 * can be checked. The controller is reached through a static reference that survives scene loads,
 * while the screen pointers follow the latest scene built.
 */
#include "game/ads/AdsController.h"

#include "app/runner/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/MainLoopExecutor.h"
#include "game/ads/RewardedVideoListenrer.h"
#include "tests/engine/store/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A screen that pays for a watched video.
class PayingScreen : public engine::Component, public RewardedVideoListenrer {
public:
    // Counts payments instead of noting one, so that a reward delivered twice shows up.
    int paid = 0;
    void RewardedVideoComplete() override { ++paid; }
    static void describe(engine::TypeBuilder<PayingScreen>& t) { t.name("PayingScreen"); }
};

// A screen that asks for a video but cannot be paid.
class PlainScreen : public engine::Component {
public:
    static void describe(engine::TypeBuilder<PlainScreen>& t) { t.name("PlainScreen"); }
};

// A session whose scenes are built in code: each holds a controller object (as every scene file
// that carries one would) and two screens.
class Ads : public ::testing::Test {
protected:
    // Must stay above the session: options() reads the folder's path while the session is being
    // initialised, and the session is destroyed before the folder.
    engine::test::TempFolder folder;
    runner::GameSession session{options()};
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
        // Both entries are built by the same builder, so loading Level1 creates a second
        // controller beside the one that survived from Main_Menu.
        scenes.setBuildList({{0, "Main_Menu", ""}, {1, "Level1", ""}});
        scenes.setBuilder([this](engine::Scene& scene, const engine::BuildEntry&, std::string&) {
            auto& controller = scene.createObject("Ads").addComponent<AdsController>();
            controller.RewardedID = "rewarded-unit";
            controller.keyword = "trucks";
            // A reference rather than a plain pointer, so a test can see it turn null once the
            // copy has been removed.
            built = controller;
            // Reassigned on every scene load; after a load these point to the new scene's screens,
            // and the old ones must not be used.
            first = &scene.createObject("Shop").addComponent<PayingScreen>();
            second = &scene.createObject("Complete").addComponent<PayingScreen>();
            plain = &scene.createObject("Plain").addComponent<PlainScreen>();
            return true;
        });
        scenes.loadNow("Main_Menu");
    }
    engine::SimulatedAdNetwork& network() { return *session.simulatedAds(); }
    AdsController& ads() {
        // Looked up on each call, since a test may destroy the controller. Throwing ends the test
        // with a message instead of following a null pointer.
        AdsController* c = AdsController::AdUtility.get();
        if (!c) throw std::runtime_error("no ad controller is registered");
        return *c;
    }
    engine::Log& log() { return session.engine().log(); }
    void frame() { session.frame(); }
    // A video asked for and loaded, its events handled.
    void loadVideo() {
        // The frame is what lets the controller handle the network's loaded or failed event.
        ads().RequestAndLoadRewardedAd();
        frame();
    }
    // The screen saw a video that closed without paying; the next one is loaded.
    void watchedWithoutReward(engine::Component* screen) {
        // Leaves the given screen as the current listener. The close asks for another video, and
        // the frame handles its arrival, so the caller can show again at once. Two requests have
        // been made by then.
        loadVideo();
        ads().ShowRewardedAd(screen);
        network().close();
        frame();
    }
};

TEST_F(Ads, BeforeAnyVideoNothingShowsAndOneIsRequested) {
    EXPECT_FALSE(ads().ShowRewardedAd(first));
    EXPECT_FALSE(network().showing());
    EXPECT_TRUE(log().contains("AdsController::Cant Show Rewarded Video, Ad not Loaded Yet."));
    EXPECT_TRUE(log().contains("Requesting Rewarded Ad."));
    EXPECT_FALSE(log().contains("AdsController::Requesting")) << "that line has no prefix";
    EXPECT_EQ(ads().RewardedcallbackObj.get(), nullptr) << "the listener is left as it was";
    // Fatal on a mismatch, because the next line takes the front of the list.
    ASSERT_EQ(network().requests().size(), 1u);
    const engine::AdRequest& request = network().requests().front();
    EXPECT_EQ(request.adUnit, "rewarded-unit");
    EXPECT_EQ(request.testDevices, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
    EXPECT_EQ(request.keywords, std::vector<std::string>{"trucks"});
    EXPECT_FALSE(request.childDirected);
}

// In the Loaded case the one loading request is enough. In the NoFill case that request fails and
// the refused show makes another, which gives 2.
struct ShowCase {
    const char* name;
    bool fill;
    bool shown;
    std::size_t requests;  // the loading request, and one more when nothing could be shown
};

class ShowingAVideo : public Ads, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowingAVideo, ShowsALoadedVideoOrAsksForOne) {
    const ShowCase& c = GetParam();
    // Has to come before the request, whose outcome it decides.
    network().setFill(c.fill);
    loadVideo();
    EXPECT_EQ(ads().ShowRewardedAd(first), c.shown);
    EXPECT_EQ(network().showing(), c.shown);
    EXPECT_EQ(network().requests().size(), c.requests);
    // A refused show does not register its caller, so the listener is still null.
    EXPECT_EQ(ads().RewardedcallbackObj.get(), c.shown ? first : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ads, ShowingAVideo,
                         ::testing::Values(ShowCase{"Loaded", true, true, 1}, ShowCase{"NoFill", false, false, 2}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Ads, ALoadFailureIsLoggedWithTheNetworksMessage) {
    network().setFill(false);
    loadVideo();
    EXPECT_TRUE(log().contains("AdsController::HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    // Another request is made only when a screen next tries to show a video.
    EXPECT_EQ(network().requests().size(), 1u) << "no retry of its own";
}

// The same expectations must hold whether the network calls back on the calling thread or on
// another one.
struct RewardCase {
    const char* name;
    bool fromThread;
};

class RewardedVideo : public Ads, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedVideo, PaysTheListenerOnceOnTheMainLoop) {
    // Set before loading so that the loaded event already arrives in the chosen way, as the reward
    // and close do later.
    network().setCallbacksFromThread(GetParam().fromThread);
    loadVideo();
    EXPECT_TRUE(log().contains("AdsController::HandleRewardBasedVideoLoaded event received"));
    ASSERT_TRUE(ads().ShowRewardedAd(first));
    network().reward();
    EXPECT_EQ(first->paid, 0) << "handed to the main loop, not run on the network's call";
    frame();
    EXPECT_EQ(first->paid, 1);
    EXPECT_TRUE(log().contains("AdsController::Rewarded Video Complete User Shall be rewarded"));
    // Closing after the reward must not pay again; the two frames give a late duplicate time to
    // appear.
    network().close();
    frame();
    frame();
    EXPECT_EQ(first->paid, 1);
    EXPECT_EQ(second->paid, 0);
    EXPECT_TRUE(log().contains("AdsController::HandleRewardBasedVideoClosed event received"));
    EXPECT_EQ(network().requests().size(), 2u) << "the close asks for the next video";
    EXPECT_TRUE(network().rewardedLoaded());
    EXPECT_EQ(ads().RewardedcallbackObj.get(), first) << "stays until the next show replaces it";
}

INSTANTIATE_TEST_SUITE_P(Ads, RewardedVideo,
                         ::testing::Values(RewardCase{"MainThreadCallbacks", false}, RewardCase{"WorkerThreadCallbacks", true}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Ads, AVideoClosedEarlyPaysNothingAndAsksForTheNext) {
    watchedWithoutReward(first);
    EXPECT_EQ(first->paid, 0);
    EXPECT_EQ(network().requests().size(), 2u);
}

TEST_F(Ads, TheRewardGoesToTheLastScreenThatSawAVideo) {
    // Makes the first screen the listener and leaves a video ready, so the next show has to
    // replace it.
    watchedWithoutReward(first);
    ads().ShowRewardedAd(second);
    // This refused show comes after the second screen's, and must not take the reward away from
    // it.
    EXPECT_FALSE(ads().ShowRewardedAd(first)) << "nothing loaded while the second video shows";
    network().reward();
    frame();
    EXPECT_EQ(second->paid, 1);
    EXPECT_EQ(first->paid, 0);
}

// Two ways to end up with nobody to pay: the caller does not implement the listener interface, or
// it is destroyed while its video is showing.
struct NotPaidCase {
    const char* name;
    enum Caller { NotAListener, Destroyed } caller;
};

class UnpaidReward : public Ads, public ::testing::WithParamInterface<NotPaidCase> {};

TEST_P(UnpaidReward, IsLoggedAndPaysNobody) {
    // The second screen is the listener beforehand, so its zero count at the end proves that the
    // reward does not fall back to an earlier listener.
    watchedWithoutReward(second);
    if (GetParam().caller == NotPaidCase::NotAListener) {
        ads().ShowRewardedAd(plain);
        EXPECT_EQ(ads().RewardedcallbackObj.get(), nullptr) << "a caller that cannot be paid replaces the last listener";
    } else {
        ads().ShowRewardedAd(first);
        first->object().destroy();
        // Lets the destruction finish before the reward comes in. The first screen's pointer is
        // not to be used after this.
        frame();
    }
    network().reward();
    frame();
    EXPECT_TRUE(log().contains("AdsController::Call Back Object is Null, Cant Reward Users. Needs a Fix in Code."));
    EXPECT_EQ(second->paid, 0);
}

INSTANTIATE_TEST_SUITE_P(Ads, UnpaidReward,
                         ::testing::Values(NotPaidCase{"CallerIsNotAListener", NotPaidCase::NotAListener},
                                           NotPaidCase{"ListenerDestroyedBeforeTheReward", NotPaidCase::Destroyed}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Ads, AControllerThatIsGoneHearsNothingMore) {
    loadVideo();
    ads().ShowRewardedAd(first);
    AdsController::AdUtility->object().destroy();
    frame();
    network().reward();
    network().close();
    // Checked before the next frame, which would empty the queue and hide an event posted for the
    // destroyed controller.
    EXPECT_EQ(session.engine().service<engine::MainLoopExecutor>()->pending(), 0u);
    frame();
    EXPECT_EQ(first->paid, 0);
}

// Null differs from a screen that cannot be paid: null leaves the previous listener in place,
// while such a screen clears it.
TEST_F(Ads, ShowingForNobodyKeepsThePreviousListener) {
    watchedWithoutReward(first);
    ads().ShowRewardedAd(nullptr);
    network().reward();
    frame();
    EXPECT_EQ(first->paid, 1);
}

TEST_F(Ads, TheFirstControllerOutlivesSceneChangesAndCopiesRemoveThemselves) {
    AdsController* original = AdsController::AdUtility.get();
    ASSERT_NE(original, nullptr);
    // The controller was created in Main_Menu but belongs to the survivors scene, which is why
    // loading Level1 does not destroy it.
    EXPECT_EQ(&original->object().scene(), &session.engine().survivors());
    session.engine().scenes().loadNow("Level1");
    // Gives the copy built with Level1 a frame to remove itself.
    frame();
    EXPECT_EQ(AdsController::AdUtility.get(), original);
    EXPECT_EQ(built.get(), nullptr) << "the reloaded scene's copy is gone";
    EXPECT_EQ(session.engine().findPath("/Ads"), &original->object());

    // The first one still listens: the copy's removal did not unsubscribe it.
    loadVideo();
    // The second screen here is the one in Level1, so an old controller pays a screen from a new
    // scene.
    ASSERT_TRUE(ads().ShowRewardedAd(second));
    network().reward();
    frame();
    EXPECT_EQ(second->paid, 1);
}

}  // namespace
