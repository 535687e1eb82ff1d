#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// The part of a rectangle (screen pixels, y down) that a filled image shows, as triangles.
// Horizontal fills from the left, Vertical from the bottom; the radial fills sweep clockwise:
// Radial90 about the bottom-left corner from the left edge, Radial180 about the bottom edge's
// middle from the left, Radial360 about the centre from straight down.
class FillGeometry {
public:
    static std::vector<glm::vec2> triangles(const Rect& rect, Image::FillMethod method, float amount);

private:
    static std::vector<glm::vec2> radial(const Rect& rect, glm::vec2 centre, float startDegrees,
                                         float sweepDegrees);
};

}  // namespace engine
