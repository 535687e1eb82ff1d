#pragma once

#include "engine/core/SceneObject.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace levels {

// Raised where the scene left out something a reaction needs; that one reaction ends there.
class MissingPart : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The element at the index; an index outside the array ends the reaction.
template <typename T>
const T& at(const std::vector<T>& items, std::int64_t index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        throw MissingPart(std::string(what) + "[" + std::to_string(index) + "] is outside the array of " +
                          std::to_string(items.size()));
    return items[static_cast<std::size_t>(index)];
}

// The object's component of that type; an object without one ends the reaction.
template <typename T>
T& componentOf(const engine::SceneObject& object, const char* type) {
    T* found = object.getComponent<T>();
    if (!found) throw MissingPart(object.path() + " has no " + type);
    return *found;
}

// The child at the index; a missing one ends the reaction.
inline engine::SceneObject& childOf(const engine::SceneObject& object, std::size_t index) {
    engine::SceneObject* found = object.child(index);
    if (!found) throw MissingPart(object.path() + " has no child " + std::to_string(index));
    return *found;
}

}  // namespace levels
