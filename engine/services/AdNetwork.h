#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// What an ad request carries; built by the game, read by the network (and by tests).
struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    bool childDirected = false;
    std::map<std::string, std::string> extras;
    std::string adUnit;
};

// The rewarded-video events. The network may raise them on any thread: whoever listens hands them
// to the main loop before touching game state.
struct RewardedVideoEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void(const std::string& type, double amount)> rewarded;
    std::function<void()> closed;
};

// The ad SDK as the game uses it: start-up, consent, and one rewarded-video object.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual void setPartnerConsent(bool consent) = 0;
    virtual void setPauseWhileShowing(bool pause) = 0;
    virtual void setChildDirectedUnspecified() = 0;

    virtual void setRewardedEvents(RewardedVideoEvents events) = 0;
    virtual void loadRewarded(const AdRequest& request) = 0;
    virtual bool rewardedLoaded() const = 0;
    virtual void showRewarded() = 0;
};

// A network that serves videos on demand: fill decides whether loads succeed, and the player's
// watching is driven from outside (the runner's `ads reward` / `ads close`, or tests).
class SimulatedAdNetwork final : public AdNetwork {
public:
    void initialize(std::function<void()> onComplete) override;
    void setPartnerConsent(bool consent) override { partnerConsent_ = consent; }
    void setPauseWhileShowing(bool pause) override { pauseWhileShowing_ = pause; }
    void setChildDirectedUnspecified() override {}

    void setRewardedEvents(RewardedVideoEvents events) override { events_ = std::move(events); }
    void loadRewarded(const AdRequest& request) override;
    bool rewardedLoaded() const override { return loaded_; }
    void showRewarded() override;

    // Driving the simulation
    void setFill(bool fill) { fill_ = fill; }
    bool fill() const { return fill_; }
    bool showing() const { return showing_; }
    // The player watched to the end: the reward event; false when no video is showing.
    bool reward();
    // The video closes: the close event; false when none is showing.
    bool close();
    // Callbacks come from a worker thread, as a real SDK's may.
    void setCallbacksFromThread(bool on) { fromThread_ = on; }

    const std::vector<AdRequest>& requests() const { return requests_; }
    bool initialized() const { return initialized_; }
    bool partnerConsent() const { return partnerConsent_; }
    bool pauseWhileShowing() const { return pauseWhileShowing_; }
    std::function<void(const AdRequest&)> onRequest;  // the runner's --events

private:
    void raise(const std::function<void()>& callback) const;

    RewardedVideoEvents events_;
    std::vector<AdRequest> requests_;
    bool fill_ = true;
    bool loaded_ = false;
    bool showing_ = false;
    bool initialized_ = false;
    bool partnerConsent_ = false;
    bool pauseWhileShowing_ = false;
    bool fromThread_ = false;
};

}  // namespace engine
