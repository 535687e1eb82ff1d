#pragma once

#include <functional>
#include <vector>

// An event without arguments that code subscribes to and unsubscribes from by subscriber. A copy
// (an instantiated template) starts without subscribers, since they belong to the original's users.
class CheckpointEvent {
public:
    using Handler = std::function<void()>;

    CheckpointEvent() = default;
    CheckpointEvent(const CheckpointEvent&) {}
    CheckpointEvent& operator=(const CheckpointEvent&) { return *this; }

    void subscribe(const void* subscriber, Handler handler);
    void unsubscribe(const void* subscriber);
    bool hasSubscribers() const { return !subscribers_.empty(); }
    bool isSubscribed(const void* subscriber) const;

    // Runs the handlers present when it began; a handler may unsubscribe meanwhile.
    void raise() const;

private:
    struct Subscription {
        const void* subscriber;
        Handler handler;
    };
    std::vector<Subscription> subscribers_;
};
