#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

class Component;

// A button or event binding set in scene data: a target component, one of its public operations,
// and an optional fixed argument.
struct Binding {
    Ref<Component> target;
    std::string operation;
    OpArg arg;

    // Calls the operation; an empty target or an unknown operation ends quietly (with a log line).
    void invoke() const;
};

// Every binding of a list, in order.
void invokeAll(const std::vector<Binding>& bindings);

template <>
struct FieldTraits<Binding> {
    static constexpr FieldKind kind = FieldKind::Binding;
};

}  // namespace engine
