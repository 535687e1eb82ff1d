#pragma once

#include "engine/core/ComponentType.h"

#include <string>

namespace engine {

// A picture by name, as scene data names it; graphics resolves the name to pixels.
struct SpriteRef {
    std::string name;

    bool empty() const { return name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

template <>
struct FieldTraits<SpriteRef> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static const char* typeName() { return "Sprite"; }
};

}  // namespace engine
