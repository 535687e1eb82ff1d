/*
 * Turns a fill amount into a triangle list, three points per triangle with no shared indices.
 * triangles() clamps the amount and handles the straight fills itself; for the radial ones it
 * hands radial() a centre, a start heading and a sweep in degrees. radial() walks the rectangle's
 * outline between the two rays and fans it from the centre.
 */
#include "engine/render/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

// Clockwise on screen from straight up (y down): 0 up, 90 right.
glm::vec2 heading(float degrees) {
    const float r = glm::radians(degrees);
    return {std::sin(r), -std::cos(r)};
}

float headingOf(glm::vec2 d) {
    // The inverse of heading(), but in -180 to 180, so callers must wrap it.
    return glm::degrees(std::atan2(d.x, -d.y));
}

// Where a ray from a point inside (or on the edge of) the rectangle leaves it.
glm::vec2 exitPoint(const Rect& r, glm::vec2 from, glm::vec2 d) {
    float t = std::numeric_limits<float>::max();
    if (std::abs(d.x) > kTiny) {
        const float s = ((d.x > 0 ? r.xMax() : r.x) - from.x) / d.x;
        // A centre lying on an edge meets that edge at distance 0, which must not count as the
        // exit. The nearest of the remaining hits wins.
        if (s > kTiny) t = std::min(t, s);
    }
    if (std::abs(d.y) > kTiny) {
        const float s = ((d.y > 0 ? r.yMax() : r.y) - from.y) / d.y;
        if (s > kTiny) t = std::min(t, s);
    }
    return t == std::numeric_limits<float>::max() ? from : from + d * t;
}

void pushRect(std::vector<glm::vec2>& out, glm::vec2 a, glm::vec2 b) {
    out.insert(out.end(), {a, {b.x, a.y}, b, a, b, {a.x, b.y}});
}

}  // namespace

std::vector<glm::vec2> FillGeometry::triangles(const Rect& rect, Image::FillMethod method, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    std::vector<glm::vec2> out;
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return out;
    switch (method) {
        case Image::FillMethod::Horizontal:
            pushRect(out, {rect.x, rect.y}, {rect.x + rect.width * amount, rect.yMax()});
            return out;
        case Image::FillMethod::Vertical:
            // Y grows downward, so the top edge moves: at y 10 and height 80, a quarter fill
            // starts at 90 - 20 = 70.
            pushRect(out, {rect.x, rect.yMax() - rect.height * amount}, {rect.xMax(), rect.yMax()});
            return out;
        case Image::FillMethod::Radial90:
            return radial(rect, {rect.x, rect.yMax()}, 0.0f, 90.0f * amount);
        case Image::FillMethod::Radial180:
            return radial(rect, {rect.center().x, rect.yMax()}, 270.0f, 180.0f * amount);
        case Image::FillMethod::Radial360:
            return radial(rect, rect.center(), 180.0f, 360.0f * amount);
    }
    return out;
}

std::vector<glm::vec2> FillGeometry::radial(const Rect& rect, glm::vec2 centre, float start, float sweep) {
    // The outline from the start ray to the end ray: both exit points and the corners between.
    struct Mark {
        float along;
        glm::vec2 point;
    };
    std::vector<Mark> outline{{0.0f, exitPoint(rect, centre, heading(start))},
                              {sweep, exitPoint(rect, centre, heading(start + sweep))}};
    for (glm::vec2 corner : {glm::vec2(rect.x, rect.y), glm::vec2(rect.xMax(), rect.y),
                             glm::vec2(rect.xMax(), rect.yMax()), glm::vec2(rect.x, rect.yMax())}) {
        const glm::vec2 d = corner - centre;
        // Radial90's centre is itself a corner and has no heading.
        if (glm::dot(d, d) < kTiny) continue;
        // Degrees clockwise from the start ray. Adding 720 keeps fmod's input positive: heading
        // -135 with start 180 gives 405, so 45.
        const float along = std::fmod(headingOf(d) - start + 720.0f, 360.0f);
        // Corners on either end ray are already there as exit points; the margin avoids slivers of
        // no area. Radial90 at half on a 100 by 50 rectangle sweeps 45, so the far top corner at
        // 63.4 is left out and one triangle remains.
        if (along > 1e-3f && along < sweep - 1e-3f) outline.push_back({along, corner});
    }
    std::sort(outline.begin(), outline.end(), [](const Mark& a, const Mark& b) { return a.along < b.along; });
    std::vector<glm::vec2> out;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i)
        out.insert(out.end(), {centre, outline[i].point, outline[i + 1].point});
    return out;
}

}  // namespace engine
