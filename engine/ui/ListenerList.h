#pragma once

#include "engine/core/Reaction.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// C++ listeners of a UI control. They belong to the code that added them, so a copied control
// (an instantiated template) starts without any.
template <typename... Args>
class ListenerList {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) {}
    ListenerList& operator=(const ListenerList&) { return *this; }

    void add(std::function<void(Args...)> listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }

    // A listener may add or clear listeners; this call runs the ones present when it began. Each
    // is a reaction of its own: one that fails is logged as the owner's and the rest still run.
    void notify(const Component& owner, std::string_view moment, Args... args) const {
        const std::vector<std::function<void(Args...)>> copy = listeners_;
        for (const auto& l : copy) runReaction(owner, moment, [&] { l(args...); });
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace engine
