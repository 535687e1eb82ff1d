/*
 * Holds operations to be called by name later: schedule adds to the waiting list, cancel marks
 * entries, and runDue moves the due ones into a batch and calls them.
 */
#pragma once

#include "engine/core/ComponentType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Engine;
struct LifeToken;

// Own operations called by name after a game-time delay.
class DelayedCalls {
public:
    explicit DelayedCalls(Engine& engine) : engine_(engine) {}

    void schedule(Component& target, std::string operation, float delaySeconds, OpArg arg);
    void cancel(const Component& target, std::string_view operation);  // empty: all of the target's
    bool pending(const Component& target, std::string_view operation) const;
    void runDue();
    std::size_t size() const { return calls_.size(); }

private:
    struct Call {
        Component* target;
        // Shared, so it can still be read after the target is gone; check it before using the raw
        // pointer.
        std::shared_ptr<const LifeToken> token;
        std::string operation;
        OpArg arg;
        double dueAt;
        // Frame of scheduling; even a zero delay waits for a later frame.
        std::uint64_t frame;
        bool cancelled = false;
    };

    Engine& engine_;
    std::vector<Call> calls_;
    std::vector<Call> running_;
};

}  // namespace engine
