#pragma once

#include "engine/core/ComponentType.h"

#include <map>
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
    void add(const ComponentType& type) { byName_[type.name] = &type; }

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
