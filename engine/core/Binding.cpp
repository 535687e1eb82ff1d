#include "engine/core/Binding.h"

#include "engine/core/Component.h"

namespace engine {

void Binding::invoke() const {
    if (Component* c = target.get()) c->callOperation(operation, arg, "binding");
}

void invokeAll(const std::vector<Binding>& bindings) {
    // A binding may destroy the list's owner; work on a copy.
    const std::vector<Binding> copy = bindings;  // NOLINT(performance-unnecessary-copy-initialization)
    for (const Binding& b : copy) b.invoke();
}

}  // namespace engine
