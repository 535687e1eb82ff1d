#pragma once

#include <concepts>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

// What game code meets when it reaches through an empty reference, for a component an object does
// not have, or past the end of an array. The engine ends the reaction that raised it with one log
// line and the frame goes on, so game code never checks for it.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}

    static MissingReference emptyReference(const std::type_info& target);
    static MissingReference noComponent(std::string_view type, std::string_view objectPath);
    static MissingReference badIndex(long long index, std::size_t size);
};

// The element at index, or MissingReference when the index is outside the array:
//   engine::at(waypoints, next)->transform()
template <typename Container, std::integral Index>
decltype(auto) at(Container& container, Index index) {
    const std::size_t size = std::size(container);
    bool inside = static_cast<std::make_unsigned_t<Index>>(index) < size;
    if constexpr (std::is_signed_v<Index>) inside = inside && index >= 0;
    if (!inside) throw MissingReference::badIndex(static_cast<long long>(index), size);
    return container[static_cast<std::size_t>(index)];
}

}  // namespace engine
