#include "engine/services/SimulatedAdNetwork.h"

#include <algorithm>

namespace engine {

SimulatedAdNetwork::SimulatedAdNetwork() : worker_([this] { run(); }) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    delivered_.notify_all();
    worker_.join();
}

void SimulatedAdNetwork::initialize(std::function<void()> onComplete) {
    schedule({[this] { initialized_ = true; },
              [done = std::move(onComplete)](const RewardedVideoEvents&) {
                  if (done) done();
              }});
}

void SimulatedAdNetwork::setRequestConfiguration(const AdRequestConfiguration& configuration) {
    configuration_ = configuration;
}

void SimulatedAdNetwork::setPartnerConsent(bool consent) {
    partnerConsent_ = consent;
}

void SimulatedAdNetwork::setPauseWhileShowing(bool pause) {
    pauseWhileShowing_ = pause;
}

void SimulatedAdNetwork::setEvents(RewardedVideoEvents events) {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

// Fill is decided when the request is made, so a scenario's `ads fill` holds for what it asks next.
void SimulatedAdNetwork::load(const AdRequest& request, const std::string& adUnitId) {
    AdRequest recorded = request;
    recorded.adUnit = adUnitId;
    requests_.push_back(recorded);
    if (onRequest) onRequest(requests_.back());
    if (!fill_) {
        schedule({nullptr, [](const RewardedVideoEvents& e) {
                      if (e.failedToLoad) e.failedToLoad(kNoFillMessage);
                  }});
        return;
    }
    schedule({[this] { loaded_ = true; },
              [](const RewardedVideoEvents& e) {
                  if (e.loaded) e.loaded();
              }});
}

// A video is used up by its show, and none is ready again before the last one's close has been
// raised: its reward is then already on its way to the listener of that show.
bool SimulatedAdNetwork::isLoaded() const {
    std::lock_guard lock(mutex_);
    return loaded_ && !open_;
}

void SimulatedAdNetwork::show() {
    {
        std::lock_guard lock(mutex_);
        if (!loaded_ || open_) return;
        loaded_ = false;
        open_ = true;
        shownAt_ = nowLocked();
    }
    showing_ = true;
    rewardedThisShow_ = false;
}

void SimulatedAdNetwork::setLatency(double seconds) {
    std::lock_guard lock(mutex_);
    latency_ = std::max(0.0, seconds);
}

double SimulatedAdNetwork::latency() const {
    std::lock_guard lock(mutex_);
    return latency_;
}

double SimulatedAdNetwork::shownFor() const {
    if (!showing_) return 0.0;
    std::lock_guard lock(mutex_);
    return nowLocked() - shownAt_;
}

bool SimulatedAdNetwork::reward() {
    if (!showing_ || rewardedThisShow_) return false;
    rewardedThisShow_ = true;
    schedule({nullptr, [](const RewardedVideoEvents& e) {
                  if (e.rewarded) e.rewarded("Reward", 1.0);
              }});
    return true;
}

bool SimulatedAdNetwork::close() {
    if (!showing_) return false;
    showing_ = false;
    rewardedThisShow_ = false;
    schedule({[this] { open_ = false; },
              [](const RewardedVideoEvents& e) {
                  if (e.closed) e.closed();
              }});
    return true;
}

void SimulatedAdNetwork::usePacedClock() {
    std::lock_guard lock(mutex_);
    paced_ = true;
}

bool SimulatedAdNetwork::paced() const {
    std::lock_guard lock(mutex_);
    return paced_;
}

// Only what was asked before this call may be raised: what the frame asks next waits for the next
// boundary, however soon it is due.
void SimulatedAdNetwork::deliverUntil(double now) {
    std::unique_lock lock(mutex_);
    pacedNow_ = std::max(pacedNow_, now);
    pacedAsked_ = asked_;
    const auto settled = [&] { return stopping_ || (!raising_ && nextDueLocked() == queue_.end()); };
    // Most frames nothing is due: waking the worker then only costs two thread switches.
    if (settled()) return;
    wake_.notify_all();
    delivered_.wait(lock, settled);
}

std::size_t SimulatedAdNetwork::pendingEvents() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + (raising_ ? 1 : 0);
}

std::uint64_t SimulatedAdNetwork::raisedEvents() const {
    std::lock_guard lock(mutex_);
    return raised_;
}

bool SimulatedAdNetwork::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

double SimulatedAdNetwork::nowLocked() const {
    if (paced_) return pacedNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void SimulatedAdNetwork::schedule(Pending pending) {
    {
        std::lock_guard lock(mutex_);
        queue_.emplace(Key{nowLocked() + latency_, asked_++}, std::move(pending));
    }
    wake_.notify_all();
}

SimulatedAdNetwork::Queue::iterator SimulatedAdNetwork::nextDueLocked() {
    const double now = nowLocked();
    for (auto it = queue_.begin(); it != queue_.end() && it->first.first <= now; ++it) {
        if (!paced_ || it->first.second < pacedAsked_) return it;
    }
    return queue_.end();
}

// The listener is called without the lock: it may ask the network for more.
void SimulatedAdNetwork::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const auto next = nextDueLocked();
        if (next == queue_.end()) {
            if (paced_ || queue_.empty())
                wake_.wait(lock);
            else
                wake_.wait_for(lock,
                               std::chrono::duration<double>(queue_.begin()->first.first - nowLocked()));
            continue;
        }
        Pending pending = std::move(next->second);
        queue_.erase(next);
        if (pending.apply) pending.apply();
        const RewardedVideoEvents listener = events_;
        raising_ = true;
        lock.unlock();
        pending.tell(listener);
        lock.lock();
        raising_ = false;
        ++raised_;
        delivered_.notify_all();
    }
}

}  // namespace engine
