/*
 * Draws small vector icons by name into an ImGui list. UiIcons::box picks a square inside a
 * control, and UiIcons::draw looks the name up in a fixed table and calls its function with an
 * IconPen. The pen turns fractions of the box into pixels, so the shapes scale with the control.
 * Within an icon, later shapes cover earlier ones.
 */
#include "engine/render/UiIcons.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kIconPi = std::numbers::pi_v<float>;

// Points of the box in units of its side, (0, 0) top-left.
struct IconPen {
    ImDrawList& list;
    Rect box;
    ImU32 color, back;

    ImVec2 at(float u, float v) const { return {box.x + box.width * u, box.y + box.height * v}; }
    // Lengths follow the box's width alone, so circles and strokes fit the shape only in a square
    // box, as UiIcons::box gives.
    float len(float units) const { return box.width * units; }

    void bar(float u0, float v0, float u1, float v1, float round = 0.04f) const {
        list.AddRectFilled(at(u0, v0), at(u1, v1), color, len(round));
    }
    void triangle(ImVec2 a, ImVec2 b, ImVec2 c) const { list.AddTriangleFilled(a, b, c, color); }
    void chevron(float v, float dir) const {  // dir -1 points up, +1 down
        // v grows downward, so the tip lies at v + 0.14 * dir. With v 0.38 and dir -1 the ends are
        // at 0.52 and the tip at 0.24.
        const ImVec2 points[] = {at(0.18f, v - 0.14f * dir), at(0.5f, v + 0.14f * dir),
                                 at(0.82f, v - 0.14f * dir)};
        list.AddPolyline(points, 3, color, 0, len(0.11f));
    }
    void arc(float u, float v, float r, float from, float to, float width) const {
        // Angles are in radians from the right and turn clockwise on screen, as y points down.
        // PathStroke also empties the path, leaving it clear for the next shape.
        list.PathArcTo(at(u, v), len(r), from, to, 24);
        list.PathStroke(color, 0, len(width));
    }
};

void pauseIcon(const IconPen& p) {
    p.bar(0.22f, 0.15f, 0.42f, 0.85f);
    p.bar(0.58f, 0.15f, 0.78f, 0.85f);
}

void hornIcon(const IconPen& p) {
    p.bar(0.08f, 0.38f, 0.3f, 0.62f, 0.03f);
    // Starts at 0.28, inside the bar that ends at 0.3, so no seam shows between them.
    p.list.AddQuadFilled(p.at(0.28f, 0.38f), p.at(0.58f, 0.12f), p.at(0.58f, 0.88f), p.at(0.28f, 0.62f),
                         p.color);
    p.arc(0.58f, 0.5f, 0.16f, -0.3f * kIconPi, 0.3f * kIconPi, 0.07f);
    p.arc(0.58f, 0.5f, 0.3f, -0.3f * kIconPi, 0.3f * kIconPi, 0.07f);
}

// A ring turned most of the way round, its arrowhead leading on: start the run again.
void resetIcon(const IconPen& p) {
    const float from = -0.3f * kIconPi, to = 1.25f * kIconPi, r = 0.3f;
    p.arc(0.5f, 0.53f, r, from, to, 0.11f);
    // The derivative of (cos, sin), the direction of growing angle. At 1.25 pi it points up and to
    // the right.
    const glm::vec2 along{-std::sin(to), std::cos(to)};  // the way the arc runs at its end
    const glm::vec2 out{std::cos(to), std::sin(to)};
    const glm::vec2 end = glm::vec2(0.5f, 0.53f) + out * r;
    const auto pt = [&](glm::vec2 q) { return p.at(q.x, q.y); };
    // The base sits 0.04 behind the arc's end to overlap the ring, and its 0.3 width stands out on
    // both sides of the 0.11 stroke.
    p.triangle(pt(end + along * 0.16f), pt(end - along * 0.04f + out * 0.15f),
               pt(end - along * 0.04f - out * 0.15f));
}

// A map pin: back to a safe spot.
void respawnIcon(const IconPen& p) {
    p.list.AddCircleFilled(p.at(0.5f, 0.38f), p.len(0.28f), p.color, 32);
    // At v 0.5 the circle is about 0.25 wide to each side, so the triangle's base meets its
    // outline without a step.
    p.triangle(p.at(0.25f, 0.5f), p.at(0.75f, 0.5f), p.at(0.5f, 0.94f));
    // Painted last in the background colour, which makes it look like a hole.
    p.list.AddCircleFilled(p.at(0.5f, 0.38f), p.len(0.11f), p.back, 24);
}

// A pedal on its hinge, seen from the seat: a plate narrowing away from the driver, with grip
// ribs. The brake is the broader, shorter one.
void pedalIcon(const IconPen& p, float halfWidth, float top) {
    const float bottom = 0.78f, taper = 0.05f;
    const ImVec2 plate[] = {p.at(0.5f - halfWidth + taper, top), p.at(0.5f + halfWidth - taper, top),
                            p.at(0.5f + halfWidth, bottom), p.at(0.5f - halfWidth, bottom)};
    p.list.AddPolyline(plate, 4, p.color, ImDrawFlags_Closed, p.len(0.07f));
    // Ribs start 0.12 below the top edge and stop short of the bottom one: a top of 0.3 gives them
    // at 0.42, 0.54 and 0.66. halfWidth must exceed 0.12, or their left and right ends would swap.
    for (float v = top + 0.12f; v < bottom - 0.08f; v += 0.12f)
        p.bar(0.5f - halfWidth + 0.12f, v, 0.5f + halfWidth - 0.12f, v + 0.045f, 0.02f);
    p.bar(0.5f - halfWidth - 0.06f, 0.86f, 0.5f + halfWidth + 0.06f, 0.93f, 0.03f);  // the hinge
}

void arrowIcon(const IconPen& p, float dir) {  // dir -1 left, +1 right
    // dir mirrors the shape about the middle: +1 puts the tip at 0.84 and the base at 0.2, -1 puts
    // them at 0.16 and 0.8.
    const float tip = 0.5f + 0.34f * dir, back = 0.5f - 0.3f * dir;
    p.triangle(p.at(tip, 0.5f), p.at(back, 0.14f), p.at(back, 0.86f));
}

void clockIcon(const IconPen& p) {
    p.list.AddCircle(p.at(0.5f, 0.5f), p.len(0.38f), p.color, 32, p.len(0.09f));
    const ImVec2 centre = p.at(0.5f, 0.5f);
    p.list.AddLine(centre, p.at(0.5f, 0.24f), p.color, p.len(0.08f));
    p.list.AddLine(centre, p.at(0.7f, 0.6f), p.color, p.len(0.08f));
}

struct IconEntry {
    std::string_view name;
    void (*draw)(const IconPen&);
};

// The size must match the number of entries. A larger one would add entries with an empty name and
// a null function, and looking up an empty name would then find one. Lambdas here cannot capture,
// since draw is a plain function pointer.
const std::array<IconEntry, 11> kIcons{{
    {"pause", pauseIcon},
    {"horn", hornIcon},
    {"reset", resetIcon},
    {"respawn", respawnIcon},
    {"pedal_gas", [](const IconPen& p) { pedalIcon(p, 0.18f, 0.1f); }},
    {"pedal_brake", [](const IconPen& p) { pedalIcon(p, 0.32f, 0.3f); }},
    {"arrow_left", [](const IconPen& p) { arrowIcon(p, -1.0f); }},
    {"arrow_right", [](const IconPen& p) { arrowIcon(p, 1.0f); }},
    {"ahead",
     [](const IconPen& p) {
         p.chevron(0.38f, -1.0f);
         p.chevron(0.66f, -1.0f);
     }},
    {"astern",
     [](const IconPen& p) {
         p.chevron(0.34f, 1.0f);
         p.chevron(0.62f, 1.0f);
     }},
    {"clock", clockIcon},
}};

// The pointer leads into the constant table and stays valid; null means an unknown name.
const IconEntry* findIcon(std::string_view name) {
    for (const IconEntry& e : kIcons)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

Rect UiIcons::box(const Rect& rect) {
    const float side = std::min(rect.width, rect.height) * 0.6f;
    const float cy = rect.y + rect.height * 0.5f;
    // On a wide control the icon moves to the left end, centred half a height in, leaving the rest
    // free. A 200 by 50 rectangle gets a side of 30, from 10 to 40 along x.
    const bool wide = rect.width > rect.height * 1.6f;
    const float cx = wide ? rect.x + rect.height * 0.5f : rect.x + rect.width * 0.5f;
    return {cx - side * 0.5f, cy - side * 0.5f, side, side};
}

bool UiIcons::known(std::string_view name) {
    return findIcon(name) != nullptr;
}

bool UiIcons::draw(ImDrawList& list, std::string_view name, const Rect& box, ImU32 color, ImU32 back) {
    const IconEntry* entry = findIcon(name);
    // An unknown name or an empty box adds nothing to the list, and the result tells the caller
    // so.
    if (!entry || box.width <= 0.0f) return false;
    entry->draw(IconPen{list, box, color, back});
    return true;
}

}  // namespace engine
