#pragma once

#include "engine/core/MissingReference.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Shared between a scene object or component and every reference to it; cleared when the target is
// destroyed, so references read empty from then on even while the memory is still around.
struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at. Copies get an identity of their own.
class Tracked {
public:
    Tracked() : token_(std::make_shared<LifeToken>()) {}
    Tracked(const Tracked&) : token_(std::make_shared<LifeToken>()) {}
    // Keeps its own identity: there is nothing to copy, from itself or from another.
    Tracked& operator=(const Tracked&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    virtual ~Tracked() { token_->alive = false; }

    bool alive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

protected:
    void markDestroyed() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
};

// A reference to a scene object or component that reads as empty once its target is destroyed.
// `->` and `*` raise MissingReference on an empty one; `get()` and `if (ref)` are the checks.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : token_(other.token()), ptr_(other.rawPointer()) {}

    // The target, or nullptr when empty.
    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return &target(); }
    T& operator*() const { return target(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset(T* target = nullptr) {
        ptr_ = target;
        token_ = target ? std::shared_ptr<const LifeToken>(target->lifeToken()) : nullptr;
    }

    // True when both name the same target, or both are empty (a destroyed target reads empty).
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // The pointer as set, alive or not; for identity bookkeeping only, never to dereference.
    T* rawPointer() const { return ptr_; }
    const std::shared_ptr<const LifeToken>& token() const { return token_; }

private:
    T& target() const {
        if (T* t = get()) return *t;
        throw MissingReference::emptyReference(typeid(T));
    }

    std::shared_ptr<const LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
