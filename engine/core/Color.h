#pragma once

#include "engine/core/ComponentType.h"

namespace engine {

// Colours are linear RGBA in [0, 1].
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
};

}  // namespace engine
