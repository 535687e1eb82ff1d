#pragma once

#include "engine/core/ComponentType.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Component types by their registered name, for scene files and the runner. Each subsystem has a
// register function (registerPhysicsTypes, ...) that adds its types; the program calls them all.
class TypeRegistry {
public:
    template <typename T>
    void add() {
        add(typeOf<T>());
    }
    // Refuses (std::invalid_argument with the reason) a type without a name of its own, or a second
    // type under a name already taken, so a scene file can never mean two things.
    void add(const ComponentType& type) {
        if (!type.named)
            throw std::invalid_argument("component type " + type.name +
                                        " has no name: give it one with t.name(\"...\") in its describe()");
        if (byName_.count(type.name))
            throw std::invalid_argument("component type '" + type.name + "' is registered twice");
        byName_[type.name] = &type;
    }

    const ComponentType* find(std::string_view name) const {
        auto it = byName_.find(std::string(name));
        return it == byName_.end() ? nullptr : it->second;
    }
    std::vector<const ComponentType*> all() const {
        std::vector<const ComponentType*> types;
        for (const auto& [name, type] : byName_) types.push_back(type);
        return types;
    }

private:
    std::map<std::string, const ComponentType*> byName_;
};

}  // namespace engine
