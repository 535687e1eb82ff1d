#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: corner (x, y) and size. Which corner depends on the space: the
// bottom-left in canvas space (y up), the top-left on the screen and in the GUI pass (y down).
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges included on the low side, excluded on the high side, so neighbours never share a point.
    bool contains(const glm::vec2& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    bool operator==(const Rect&) const = default;
};

// The overlap of two rectangles; empty (zero size) when they do not meet.
inline Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = glm::max(a.x, b.x), y0 = glm::max(a.y, b.y);
    const float x1 = glm::min(a.xMax(), b.xMax()), y1 = glm::min(a.yMax(), b.yMax());
    return {x0, y0, glm::max(0.0f, x1 - x0), glm::max(0.0f, y1 - y0)};
}

}  // namespace engine
