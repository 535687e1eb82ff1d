#pragma once

#include "engine/core/ComponentType.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {

// A shared asset value held in a component field: copies point at the same asset, so changing a
// material through one handle shows everywhere it is used. Empty when the scene sets nothing.
template <typename T>
class AssetHandle {
public:
    AssetHandle() = default;
    AssetHandle(std::nullptr_t) {}
    explicit AssetHandle(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}

    T* get() const { return asset_.get(); }
    T* operator->() const { return asset_.get(); }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::shared_ptr<T>& shared() const { return asset_; }

    // Same asset (or both empty).
    bool operator==(const AssetHandle& other) const { return asset_ == other.asset_; }
    bool operator==(std::nullptr_t) const { return asset_ == nullptr; }

private:
    std::shared_ptr<T> asset_;
};

template <typename T, typename... Args>
AssetHandle<T> makeAsset(Args&&... args) {
    return AssetHandle<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

// Each asset class names its type with `static constexpr const char* kAssetType`.
template <typename T>
struct FieldTraits<AssetHandle<T>> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static std::string typeName() { return T::kAssetType; }
};

}  // namespace engine
