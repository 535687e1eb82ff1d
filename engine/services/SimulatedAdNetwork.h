#pragma once

#include "engine/services/AdNetwork.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// A local stand-in for a rewarded-video SDK. Every answer (start-up done, loaded, failed to load,
// rewarded, closed) is raised on the network's own worker thread, `latency` seconds after the call
// that causes it. Fill decides whether loads succeed; the player's watching is driven from outside
// (the window's video overlay, the runner's `ads reward` / `ads close`, tests).
//
// Paced, the network's clock moves only through deliverUntil(), which also waits until the worker
// has raised everything due by then: a headless run calls it at each frame boundary, so every run
// sees each answer in the same frame.
class SimulatedAdNetwork final : public AdNetwork, public RewardedVideoAd {
public:
    static constexpr const char* kNoFillMessage = "No fill";

    SimulatedAdNetwork();
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void initialize(std::function<void()> onComplete) override;
    void setRequestConfiguration(const AdRequestConfiguration& configuration) override;
    void setPartnerConsent(bool consent) override;
    void setPauseWhileShowing(bool pause) override;
    RewardedVideoAd& rewardedVideo() override { return *this; }

    void setEvents(RewardedVideoEvents events) override;
    void load(const AdRequest& request, const std::string& adUnitId) override;
    bool isLoaded() const override;
    void show() override;

    // Driving the simulation, from the main thread.
    void setFill(bool fill) { fill_ = fill; }
    bool fill() const { return fill_; }
    void setLatency(double seconds);
    double latency() const;
    // How long a shown video runs before the player has earned the reward (the window's viewer).
    void setVideoSeconds(double seconds) { videoSeconds_ = seconds; }
    double videoSeconds() const { return videoSeconds_; }
    // A video is on screen: shown, and the player has not closed it.
    bool showing() const { return showing_; }
    // Seconds the shown video has been on screen, by the network's clock.
    double shownFor() const;
    // The player watched long enough: the reward event. False when no video is showing or the one
    // showing has paid already.
    bool reward();
    bool rewarded() const { return showing_ && rewardedThisShow_; }
    // The player closed the video: the close event. False when none is showing.
    bool close();

    // Headless pacing.
    void usePacedClock();
    bool paced() const;
    void deliverUntil(double now);
    // Events asked for and not yet raised; events raised so far.
    std::size_t pendingEvents() const;
    std::uint64_t raisedEvents() const;

    // Observation, from the main thread.
    const std::vector<AdRequest>& requests() const { return requests_; }
    bool initialized() const;
    bool partnerConsent() const { return partnerConsent_; }
    bool pauseWhileShowing() const { return pauseWhileShowing_; }
    const AdRequestConfiguration& requestConfiguration() const { return configuration_; }
    std::function<void(const AdRequest&)> onRequest;  // the runner's --events

private:
    struct Pending {
        std::function<void()> apply;                           // state change, under the lock
        std::function<void(const RewardedVideoEvents&)> tell;  // the listener, outside it
    };
    using Key = std::pair<double, std::uint64_t>;  // due time, then order of asking
    using Queue = std::map<Key, Pending>;

    double nowLocked() const;
    void schedule(Pending pending);
    void run();
    Queue::iterator nextDueLocked();

    mutable std::mutex mutex_;
    std::condition_variable wake_;       // the worker: new work, a moved clock, stop
    std::condition_variable delivered_;  // deliverUntil: the worker raised something
    Queue queue_;
    std::uint64_t asked_ = 0;
    std::uint64_t pacedAsked_ = 0;  // paced: only answers asked before the last deliverUntil
    bool raising_ = false;
    std::uint64_t raised_ = 0;
    bool stopping_ = false;
    bool paced_ = false;
    double pacedNow_ = 0.0;
    double latency_ = 0.0;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    RewardedVideoEvents events_;
    bool loaded_ = false;
    bool open_ = false;  // shown, and its close not yet raised
    bool initialized_ = false;

    // Main thread only.
    std::vector<AdRequest> requests_;
    AdRequestConfiguration configuration_;
    bool fill_ = true;
    bool showing_ = false;
    bool rewardedThisShow_ = false;
    double shownAt_ = 0.0;
    double videoSeconds_ = 5.0;
    bool partnerConsent_ = false;
    bool pauseWhileShowing_ = false;

    std::thread worker_;  // last: starts once everything above is built
};

}  // namespace engine
