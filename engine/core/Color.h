/*
 * Holds a colour as four floats, parses it from hex text, and tags it with its own field kind so
 * that code using FieldTraits can recognise a Color field.
 */
#pragma once

#include "engine/core/ComponentType.h"

#include <cstddef>
#include <string_view>

namespace engine {

// Colours are linear RGBA in [0, 1].
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;

    // "#RRGGBB" or "#RRGGBBAA", as content files write colours; false leaves `out` alone.
    static bool fromHex(std::string_view text, Color& out) {
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        // Alpha starts at 1, so the six-digit form comes out opaque.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 1; i + 1 < text.size(); i += 2) {
            const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // Integer division maps i = 1, 3, 5, 7 to channels 0 to 3; in "#FF8000" the pair "80"
            // at i = 3 gives green 128 / 255, about 0.502.
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }

private:
    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
};

template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
};

}  // namespace engine
