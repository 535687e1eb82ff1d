#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

// dynamic_cast from a component to T, remembered per dynamic type. Look-ups by type run every frame
// and the library's cast walks the class tree comparing type names; where T lies inside an object
// of one dynamic type never changes, so the walk is done once per pair of types (and thread).
template <typename T, typename From>
T* componentCast(From* c) {
    static_assert(std::is_polymorphic_v<From>);
    if constexpr (std::is_base_of_v<T, From>) {
        return c;
    } else {
        struct Slot {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;  // from c to the T inside it
            bool isT = false;
        };
        constexpr std::size_t kSlots = 16;  // a power of two: the slot is read off the record's address
        thread_local std::array<Slot, kSlots> slots{};
        const std::type_info* type = &typeid(*c);
        Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSlots - 1)];
        if (slot.type != type) {
            T* t = dynamic_cast<T*>(c);
            const auto* from = reinterpret_cast<const volatile char*>(c);
            slot = {type, t ? reinterpret_cast<const volatile char*>(t) - from : 0, t != nullptr};
            return t;
        }
        return slot.isT ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset) : nullptr;
    }
}

}  // namespace engine
