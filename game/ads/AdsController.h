#pragma once

#include "engine/core/Component.h"
#include "engine/services/AdNetwork.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class MainLoopExecutor;
}

// The one rewarded-video controller of the process: starts the ad network once consent is known,
// keeps a video loaded, shows it when a screen asks, and pays that screen once the player has
// earned the reward. It survives scene changes; a copy in a reloaded scene removes itself.
class AdsController : public engine::Component {
public:
    static inline engine::Ref<AdsController> AdUtility;
    static inline bool isInitialized = false;  // the network reported its start-up done

    std::string RewardedID;                     // the rewarded-video ad unit
    std::string keyword;                        // the targeting keyword of every request
    std::string logPrefix = "AdsController::";  // starts the controller's own log lines
    bool consentStatus = false;                 // false: every request asks for non-personalised ads
    engine::RewardedVideoAd* rewardBasedVideo = nullptr;  // taken from the network at start-up
    engine::Ref<engine::Component> RewardedcallbackObj;   // the screen paid for the video shown last

    static void describe(engine::TypeBuilder<AdsController>& t);
    static bool IsInitialized() { return isInitialized; }

    void onCreate() override;
    void onDestroy() override;

    // Starts the network with the player's consent; the first video is asked for at once.
    void Initialize(bool consent);
    // Shows a loaded video and remembers the caller as the one to pay, if it is a listener; without
    // a loaded video it asks for one and returns false, keeping the previous listener.
    bool ShowRewardedAd(engine::Component* callingScript);
    void RequestAndLoadRewardedAd();

private:
    engine::AdRequest CreateAdRequest() const;
    void subscribe();
    using Handler = std::function<void(AdsController&)>;
    using Poster = std::function<void(Handler)>;
    Poster poster();

    void HandleInitializationComplete();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void logLine(std::string_view message);

    engine::AdNetwork* network_ = nullptr;
    engine::MainLoopExecutor* executor_ = nullptr;
};
