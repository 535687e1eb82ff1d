/*
 * Places the close button in the top right corner, scaled by the shorter screen side, tests points
 * against it with edges included, and words the countdown.
 */
#include "engine/services/AdVideoLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

AdVideoLayout AdVideoLayout::of(glm::vec2 screen) {
    AdVideoLayout layout;
    // On a 1920 x 1080 screen the unit is 90, so the button runs from (1776, 36) to (1884, 144).
    layout.unit = std::min(screen.x, screen.y) / 12.0f;
    const float side = layout.unit * 1.2f;
    const float margin = layout.unit * 0.4f;
    layout.closeMax = {screen.x - margin, margin + side};
    layout.closeMin = {screen.x - margin - side, margin};
    return layout;
}

bool AdVideoLayout::onClose(glm::vec2 point) const {
    return point.x >= closeMin.x && point.x <= closeMax.x && point.y >= closeMin.y && point.y <= closeMax.y;
}

// Whole seconds rounded up, so the last second reads 1 until it is over.
std::string AdVideoLayout::countdown(double secondsLeft) {
    if (secondsLeft <= 0.0) return "Reward earned";
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " s";
}

}  // namespace engine
