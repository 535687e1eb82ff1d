#include "game/ads/AdsController.h"

#include "engine/core/Engine.h"
#include "engine/services/AdRequest.h"
#include "engine/services/MainLoopExecutor.h"
#include "game/ads/RewardedVideoListenrer.h"

#include <utility>

void AdsController::describe(engine::TypeBuilder<AdsController>& t) {
    t.name("AdsController")
        .field("RewardedID", &AdsController::RewardedID)
        .field("keyword", &AdsController::keyword)
        .field("logPrefix", &AdsController::logPrefix)
        .op("Initialize", &AdsController::Initialize)
        .op("RequestAndLoadRewardedAd", &AdsController::RequestAndLoadRewardedAd);
}

void AdsController::onCreate() {
    if (AdUtility) {
        object().destroy();
        return;
    }
    AdUtility = this;
    object().keepAcrossLoads();
}

// Only the registered controller started the network, so a removed copy cannot silence it. A new
// controller (a new session in the same process) starts from scratch.
void AdsController::onDestroy() {
    if (AdUtility.rawPointer() != this) return;
    if (rewardBasedVideo) rewardBasedVideo->setEvents({});
    isInitialized = false;
}

void AdsController::Initialize(bool consent) {
    network_ = engine().service<engine::AdNetwork>();
    executor_ = engine().service<engine::MainLoopExecutor>();
    // The network answers on its own thread; without the executor nothing could hand that over.
    if (!network_ || !executor_) {
        logLine("No ad network or main-loop executor: ads stay off.");
        return;
    }
    consentStatus = consent;
    network_->setPartnerConsent(consent);
    network_->setPauseWhileShowing(true);
    engine::AdRequestConfiguration configuration;
    configuration.childDirected = engine::AdRequestConfiguration::ChildDirected::Unspecified;
    network_->initialize(
        [post = poster()] { post([](AdsController& c) { c.HandleInitializationComplete(); }); });
    network_->setRequestConfiguration(configuration);
    rewardBasedVideo = &network_->rewardedVideo();
    RequestAndLoadRewardedAd();
    subscribe();
    RequestAndLoadRewardedAd();
}

bool AdsController::ShowRewardedAd(engine::Component* callingScript) {
    if (!rewardBasedVideo || !rewardBasedVideo->isLoaded()) {
        logLine("Cant Show Rewarded Video, Ad not Loaded Yet.");
        RequestAndLoadRewardedAd();
        return false;
    }
    if (callingScript) {
        const bool listens = dynamic_cast<RewardedVideoListenrer*>(callingScript) != nullptr;
        RewardedcallbackObj.reset(listens ? callingScript : nullptr);
    }
    rewardBasedVideo->show();
    return true;
}

// A request while a video is loaded or loading still goes out.
void AdsController::RequestAndLoadRewardedAd() {
    log().info("Requesting Rewarded Ad.");
    if (rewardBasedVideo) rewardBasedVideo->load(CreateAdRequest(), RewardedID);
}

engine::AdRequest AdsController::CreateAdRequest() const {
    engine::AdRequestBuilder builder;
    builder.addTestDevice("SIMULATOR").addTestDevice("0123456789ABCDEF0123456789ABCDEF");
    builder.addKeyword(keyword).tagForChildDirectedTreatment(false).addExtra("color_bg", "9B30FF");
    if (!consentStatus) builder.addExtra("npa", "1");
    return builder.build();
}

// Built on the main thread, called on the network's: it only hands the handler over, holding
// copies of what it needs. A controller gone by the next frame is simply skipped.
AdsController::Poster AdsController::poster() {
    return [self = engine::Ref<AdsController>(this), executor = executor_](Handler handler) {
        executor->post([self, handler = std::move(handler)] {
            if (AdsController* c = self.get()) handler(*c);
        });
    };
}

void AdsController::subscribe() {
    const Poster post = poster();
    engine::RewardedVideoEvents events;
    events.loaded = [post] { post([](AdsController& c) { c.HandleRewardBasedVideoLoaded(); }); };
    events.failedToLoad = [post](const std::string& message) {
        post([message](AdsController& c) { c.HandleRewardBasedVideoFailedToLoad(message); });
    };
    events.rewarded = [post](const std::string&, double) {
        post([](AdsController& c) { c.HandleRewardBasedVideoRewarded(); });
    };
    events.closed = [post] { post([](AdsController& c) { c.HandleRewardBasedVideoClosed(); }); };
    rewardBasedVideo->setEvents(std::move(events));
}

void AdsController::HandleInitializationComplete() {
    isInitialized = true;
    RequestAndLoadRewardedAd();
}

void AdsController::HandleRewardBasedVideoLoaded() {
    logLine("HandleRewardBasedVideoLoaded event received");
}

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

void AdsController::logLine(std::string_view message) {
    log().info("{}{}", logPrefix, message);
}
