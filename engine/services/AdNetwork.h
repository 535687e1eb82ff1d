#pragma once

#include "engine/services/AdRequest.h"

#include <functional>
#include <string>

namespace engine {

// Settings that hold for every request of the process.
struct AdRequestConfiguration {
    enum class ChildDirected { Unspecified, Yes, No };
    ChildDirected childDirected = ChildDirected::Unspecified;
};

// The rewarded-video events. The network raises them on a thread of its own: whoever listens hands
// them to the main loop before touching game state.
struct RewardedVideoEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void(const std::string& type, double amount)> rewarded;
    std::function<void()> closed;
};

// The network's one rewarded-video object. Called from the main thread.
class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    // Replaces the listener; an event already being raised may still reach the old one.
    virtual void setEvents(RewardedVideoEvents events) = 0;
    virtual void load(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

// The ad SDK as the game uses it: start-up, configuration, consent, and the rewarded video.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // onComplete is called once, from the network's thread.
    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual void setRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    virtual void setPartnerConsent(bool consent) = 0;
    virtual void setPauseWhileShowing(bool pause) = 0;
    virtual RewardedVideoAd& rewardedVideo() = 0;
};

}  // namespace engine
