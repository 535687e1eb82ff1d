/*
 * Plays the part of an ad network under the caller's control: a load succeeds or fails at once by
 * the fill setting, and a shown ad stays up until closed. The flags enforce the order load, show,
 * then reward or close.
 */
#include "engine/services/AdNetwork.h"

#include <thread>

namespace engine {

void SimulatedAdNetwork::raise(const std::function<void()>& callback) const {
    if (!callback) return;
    if (fromThread_) {
        // Joining at once means the callback runs on another thread yet has finished on return.
        std::thread(callback).join();
    } else {
        callback();
    }
}

void SimulatedAdNetwork::initialize(std::function<void()> onComplete) {
    initialized_ = true;
    raise(onComplete);
}

void SimulatedAdNetwork::loadRewarded(const AdRequest& request) {
    requests_.push_back(request);
    if (onRequest) onRequest(request);
    if (!fill_) {
        raise([this] {
            if (events_.failedToLoad) events_.failedToLoad("No fill");
        });
        return;
    }
    loaded_ = true;
    raise(events_.loaded);
}

void SimulatedAdNetwork::showRewarded() {
    if (!loaded_) return;
    loaded_ = false;
    showing_ = true;
}

bool SimulatedAdNetwork::reward() {
    if (!showing_) return false;
    raise([this] {
        if (events_.rewarded) events_.rewarded("Reward", 1.0);
    });
    return true;
}

bool SimulatedAdNetwork::close() {
    if (!showing_) return false;
    // Cleared before the callback, which therefore already finds the ad closed.
    showing_ = false;
    raise(events_.closed);
    return true;
}

}  // namespace engine
