#include "engine/core/DelayedCalls.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

void DelayedCalls::schedule(Component& target, std::string operation, float delaySeconds, OpArg arg) {
    const Time& t = engine_.time();
    calls_.push_back({&target, target.lifeToken(), std::move(operation), std::move(arg),
                      t.time() + static_cast<double>(std::max(0.0f, delaySeconds)), t.frameCount()});
}

void DelayedCalls::cancel(const Component& target, std::string_view operation) {
    for (auto* list : {&calls_, &running_}) {
        for (auto& c : *list) {
            if (c.target == &target && (operation.empty() || c.operation == operation)) c.cancelled = true;
        }
    }
}

bool DelayedCalls::pending(const Component& target, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.token->alive && c.target == &target &&
               (operation.empty() || c.operation == operation);
    });
}

void DelayedCalls::runDue() {
    const Time& t = engine_.time();
    // Calls scheduled by a call wait for a later frame; a due call cancelled by an earlier one
    // in this batch is skipped, so the batch stays visible to cancel().
    std::vector<Call> later;
    for (auto& c : calls_) {
        if (c.cancelled || !c.token->alive) continue;
        if (c.frame < t.frameCount() && t.time() >= c.dueAt - 1e-9)
            running_.push_back(std::move(c));
        else
            later.push_back(std::move(c));
    }
    calls_ = std::move(later);
    // By due time; calls due at the same time in the order they were scheduled.
    std::stable_sort(running_.begin(), running_.end(),
                     [](const Call& a, const Call& b) { return a.dueAt < b.dueAt; });
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (running_[i].cancelled || !running_[i].token->alive) continue;
        Call call = running_[i];
        call.target->callOperation(call.operation, call.arg, "delayed call");
    }
    running_.clear();
}

}  // namespace engine
