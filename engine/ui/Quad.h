#pragma once

#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {

// A rectangle after a turn, a tilt or a scale: a parallelogram given by the image of the rect's
// corner (x, y) and of its two edges. As with Rect, which corner depends on the space.
struct Quad {
    glm::vec2 corner{0.0f};
    glm::vec2 xEdge{0.0f};  // where the rect's (width, 0) went
    glm::vec2 yEdge{0.0f};  // where its (0, height) went

    static Quad of(const Rect& r) { return {r.position(), {r.width, 0.0f}, {0.0f, r.height}}; }

    std::array<glm::vec2, 4> corners() const {
        return {corner, corner + xEdge, corner + xEdge + yEdge, corner + yEdge};
    }
    glm::vec2 center() const { return corner + (xEdge + yEdge) * 0.5f; }
    // The smallest Rect that holds it.
    Rect bounds() const {
        glm::vec2 lo = corner, hi = corner;
        for (const glm::vec2& p : corners()) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // The point in the rect's own terms: (0, 0) at the corner, (1, 1) across from it. False when the
    // quad has no area, so there is nothing to be inside.
    bool local(glm::vec2 p, glm::vec2& out) const {
        const float det = xEdge.x * yEdge.y - xEdge.y * yEdge.x;
        if (det == 0.0f) return false;
        const glm::vec2 d = p - corner;
        out = {(d.x * yEdge.y - d.y * yEdge.x) / det, (xEdge.x * d.y - xEdge.y * d.x) / det};
        return true;
    }
    // Edges as Rect::contains has them: the corner's two sides in, the other two out.
    bool contains(glm::vec2 p) const {
        glm::vec2 t;
        return local(p, t) && t.x >= 0.0f && t.x < 1.0f && t.y >= 0.0f && t.y < 1.0f;
    }
    bool operator==(const Quad&) const = default;
};

}  // namespace engine
