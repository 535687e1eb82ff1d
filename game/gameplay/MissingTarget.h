#pragma once

#include "engine/core/Ref.h"
#include "engine/graphics/AssetHandle.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Raised when a reaction reaches something the scene did not set, or an index outside its array.
// The reaction ends at that point with one log line; the player never sees it.
class MissingTarget : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <typename T>
T& need(const engine::Ref<T>& ref, std::string_view what) {
    if (T* target = ref.get()) return *target;
    throw MissingTarget(std::string(what) + " is not set");
}

template <typename T>
T& need(T* target, std::string_view what) {
    if (target) return *target;
    throw MissingTarget(std::string(what) + " is missing");
}

template <typename T>
T& need(const engine::AssetHandle<T>& asset, std::string_view what) {
    if (T* target = asset.get()) return *target;
    throw MissingTarget(std::string(what) + " is not set");
}

// Stored numbers index the scene's arrays, so any of them may be out of range.
template <typename T>
T& element(std::vector<T>& array, std::int64_t index, std::string_view what) {
    if (index < 0 || index >= static_cast<std::int64_t>(array.size()))
        throw MissingTarget(std::string(what) + "[" + std::to_string(index) + "] is outside its " +
                            std::to_string(array.size()) + " elements");
    return array[static_cast<std::size_t>(index)];
}
