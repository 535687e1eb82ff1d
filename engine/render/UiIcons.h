#pragma once

#include "engine/ui/Rect.h"

#include <imgui.h>

#include <string_view>

namespace engine {

// The HUD's icons, drawn as vector shapes into an ImGui draw list so they stay sharp at any
// window size and need no picture files.
class UiIcons {
public:
    // The square an icon takes in its picture's rectangle: centred in a squarish one, at the
    // left end of a wide one so a label can sit beside it.
    static Rect box(const Rect& rect);

    // Draws the named icon in `box`; `back` is the colour behind it, for cut-outs. Returns false,
    // drawing nothing, for a name it does not know.
    static bool draw(ImDrawList& list, std::string_view name, const Rect& box, ImU32 color, ImU32 back);

    static bool known(std::string_view name);
};

}  // namespace engine
