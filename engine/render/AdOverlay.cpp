/*
 * Covers the screen with an opaque card and two centred lines of text while the simulated ad
 * network is showing, and tells the caller whether it drew.
 */
#include "engine/render/AdOverlay.h"

#include "engine/core/Engine.h"
#include "engine/services/AdNetwork.h"

#include <algorithm>

namespace engine {
namespace {

constexpr const char* kTitle = "Rewarded video";
constexpr const char* kHint = "The video plays; the game waits for it to be watched or closed.";

void centred(ImDrawList& list, ImFont* font, float size, float y, float width, const char* text, ImU32 color) {
    // Text 200 wide on a screen of 800 starts at x = 300.
    const ImVec2 extent = font->CalcTextSizeA(size, width, 0.0f, text);
    list.AddText(font, size, {(width - extent.x) * 0.5f, y}, color, text);
}

}  // namespace

bool AdOverlay::draw(Engine& engine, ImDrawList& list, glm::vec2 screen) {
    // The cast gives null both for a missing service and for another kind of network, so neither
    // draws a card.
    const auto* ads = dynamic_cast<const SimulatedAdNetwork*>(engine.service<AdNetwork>());
    if (!ads || !ads->showing()) return false;
    list.AddRectFilled({0, 0}, {screen.x, screen.y}, IM_COL32(8, 10, 16, 255));
    // Sized from the shorter side to suit either orientation: 720 gives a 60 title and a 24 hint.
    const float unit = std::min(screen.x, screen.y) / 12.0f;
    centred(list, font_, unit, screen.y * 0.4f, screen.x, kTitle, IM_COL32(255, 255, 255, 255));
    centred(list, font_, unit * 0.4f, screen.y * 0.4f + unit * 1.5f, screen.x, kHint, IM_COL32(190, 190, 200, 255));
    return true;
}

}  // namespace engine
