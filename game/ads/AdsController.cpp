#include "game/ads/AdsController.h"

#include "engine/core/Engine.h"
#include "engine/services/MainLoopExecutor.h"
#include "game/ads/RewardedVideoListenrer.h"

#include <utility>

void AdsController::describe(engine::TypeBuilder<AdsController>& t) {
    t.name("AdsController")
        .field("RewardedID", &AdsController::RewardedID)
        .field("keyword", &AdsController::keyword)
        .field("logPrefix", &AdsController::logPrefix)
        .op("RequestAndLoadRewardedAd", &AdsController::RequestAndLoadRewardedAd);
}

void AdsController::onCreate() {
    if (AdUtility) {
        object().destroy();
        return;
    }
    AdUtility = this;
    object().keepAcrossLoads();
    rewardBasedVideo = engine().service<engine::AdNetwork>();
    executor_ = engine().service<engine::MainLoopExecutor>();
    subscribe();
}

// Only the registered controller took the network, so a removed copy cannot silence it.
void AdsController::onDestroy() {
    if (rewardBasedVideo) rewardBasedVideo->setRewardedEvents({});
}

bool AdsController::ShowRewardedAd(engine::Component* callingScript) {
    if (!rewardBasedVideo || !rewardBasedVideo->rewardedLoaded()) {
        logLine("Cant Show Rewarded Video, Ad not Loaded Yet.");
        RequestAndLoadRewardedAd();
        return false;
    }
    if (callingScript) {
        const bool listens = dynamic_cast<RewardedVideoListenrer*>(callingScript) != nullptr;
        RewardedcallbackObj.reset(listens ? callingScript : nullptr);
    }
    rewardBasedVideo->showRewarded();
    return true;
}

// A request while a video is loaded or loading still goes out.
void AdsController::RequestAndLoadRewardedAd() {
    log().info("Requesting Rewarded Ad.");
    if (rewardBasedVideo) rewardBasedVideo->loadRewarded(CreateAdRequest());
}

engine::AdRequest AdsController::CreateAdRequest() const {
    engine::AdRequest request;
    request.testDevices = {"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"};
    request.keywords = {keyword};
    request.childDirected = false;
    request.adUnit = RewardedID;
    return request;
}

// The network may call from any thread, so every event is handed to the main loop; the posted work
// holds a reference, and a controller gone by the next frame is simply skipped.
void AdsController::subscribe() {
    if (!rewardBasedVideo) return;
    auto post = [self = engine::Ref<AdsController>(this), executor = executor_](std::function<void(AdsController&)> handler) {
        auto run = [self, handler = std::move(handler)] {
            if (AdsController* c = self.get()) handler(*c);
        };
        if (executor) {
            executor->post(std::move(run));
        } else {
            run();
        }
    };
    engine::RewardedVideoEvents events;
    events.loaded = [post] { post([](AdsController& c) { c.HandleRewardBasedVideoLoaded(); }); };
    events.failedToLoad = [post](const std::string& message) {
        post([message](AdsController& c) { c.HandleRewardBasedVideoFailedToLoad(message); });
    };
    events.rewarded = [post](const std::string&, double) {
        post([](AdsController& c) { c.HandleRewardBasedVideoRewarded(); });
    };
    events.closed = [post] { post([](AdsController& c) { c.HandleRewardBasedVideoClosed(); }); };
    rewardBasedVideo->setRewardedEvents(std::move(events));
}

void AdsController::HandleRewardBasedVideoLoaded() { logLine("HandleRewardBasedVideoLoaded event received"); }

// No retry here: the next show without a video, or the next close, asks again.
void AdsController::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    logLine("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

// The reward type and amount are not used: each listener pays its own reward.
void AdsController::HandleRewardBasedVideoRewarded() {
    logLine("Rewarded Video Complete User Shall be rewarded");
    if (auto* listener = dynamic_cast<RewardedVideoListenrer*>(RewardedcallbackObj.get())) {
        listener->RewardedVideoComplete();
        return;
    }
    logLine("Call Back Object is Null, Cant Reward Users. Needs a Fix in Code.");
}

void AdsController::HandleRewardBasedVideoClosed() {
    logLine("HandleRewardBasedVideoClosed event received");
    RequestAndLoadRewardedAd();
}

void AdsController::logLine(std::string_view message) { log().info("{}{}", logPrefix, message); }
