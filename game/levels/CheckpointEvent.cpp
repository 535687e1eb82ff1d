/*
 * Keeps handlers in subscription order under a subscriber pointer used purely as an identity.
 */
#include "game/levels/CheckpointEvent.h"

#include <algorithm>

void CheckpointEvent::subscribe(const void* subscriber, Handler handler) {
    if (handler) subscribers_.push_back({subscriber, std::move(handler)});
}

// Removes every entry of that subscriber; an unknown one changes nothing.
void CheckpointEvent::unsubscribe(const void* subscriber) {
    std::erase_if(subscribers_, [subscriber](const Subscription& s) { return s.subscriber == subscriber; });
}

bool CheckpointEvent::isSubscribed(const void* subscriber) const {
    return std::ranges::any_of(subscribers_,
                               [subscriber](const Subscription& s) { return s.subscriber == subscriber; });
}

void CheckpointEvent::raise() const {
    // The copy keeps this loop valid when a handler changes subscribers_.
    const std::vector<Subscription> present = subscribers_;
    for (const Subscription& s : present) s.handler();
}
