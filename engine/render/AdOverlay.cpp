/*
 * Paints a full-screen page for as long as the simulated ad network reports a video showing. It
 * keeps no playback state: each draw reads the elapsed time from the network and takes sizes and
 * the close button's corners from AdVideoLayout. It only draws; no input is handled here.
 */
#include "engine/render/AdOverlay.h"

#include "engine/core/Engine.h"
#include "engine/services/AdVideoLayout.h"
#include "engine/services/SimulatedAdNetwork.h"

#include <string>

namespace engine {
namespace {

constexpr const char* kTitle = "Rewarded video";
constexpr const char* kHint = "Watch to the end to earn the reward; closing early pays nothing.";

// Measuring stops at the given width, so text too long for it starts near the left edge rather
// than at a negative x.
void centred(ImDrawList& list, ImFont* font, float size, float y, float width, const char* text,
             ImU32 color) {
    const ImVec2 extent = font->CalcTextSizeA(size, width, 0.0f, text);
    list.AddText(font, size, {(width - extent.x) * 0.5f, y}, color, text);
}

void closeButton(ImDrawList& list, const AdVideoLayout& layout) {
    const ImVec2 min{layout.closeMin.x, layout.closeMin.y};
    const ImVec2 max{layout.closeMax.x, layout.closeMax.y};
    list.AddRectFilled(min, max, IM_COL32(60, 62, 72, 255), layout.unit * 0.15f);
    // On a button 100 wide the inset is 30, so the cross runs from 30 to 70.
    const float inset = (max.x - min.x) * 0.3f;
    const ImU32 cross = IM_COL32(240, 240, 245, 255);
    const float thickness = layout.unit * 0.1f;
    list.AddLine({min.x + inset, min.y + inset}, {max.x - inset, max.y - inset}, cross, thickness);
    list.AddLine({max.x - inset, min.y + inset}, {min.x + inset, max.y - inset}, cross, thickness);
}

}  // namespace

bool AdOverlay::draw(Engine& engine, ImDrawList& list, glm::vec2 screen) {
    // A missing service or another network casts to null, and false comes back with nothing drawn.
    const auto* ads = dynamic_cast<const SimulatedAdNetwork*>(engine.service<AdNetwork>());
    if (!ads || !ads->showing()) return false;
    const AdVideoLayout layout = AdVideoLayout::of(screen);
    // Must come first, since later shapes land on top.
    list.AddRectFilled({0, 0}, {screen.x, screen.y}, IM_COL32(8, 10, 16, 255));
    const float top = screen.y * 0.4f;
    centred(list, font_, layout.unit, top, screen.x, kTitle, IM_COL32(255, 255, 255, 255));
    const std::string left = AdVideoLayout::countdown(ads->videoSeconds() - ads->shownFor());
    centred(list, font_, layout.unit * 0.6f, top + layout.unit * 1.4f, screen.x, left.c_str(),
            IM_COL32(255, 214, 90, 255));
    centred(list, font_, layout.unit * 0.4f, top + layout.unit * 2.4f, screen.x, kHint,
            IM_COL32(190, 190, 200, 255));
    closeButton(list, layout);
    return true;
}

}  // namespace engine
