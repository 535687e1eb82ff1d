/*
 * Converts between canvas units and screen pixels. The screen size and the scaler's factor are
 * read again on each call and nothing is cached, so a change to either shows at the next
 * conversion.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScreenModel.h"

#include <cmath>

namespace engine {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.name("Canvas").field("pixelPerfect", &Canvas::pixelPerfect_);
}

glm::vec2 Canvas::screenSize() const {
    const ScreenModel* screen = engine().service<ScreenModel>();
    return screen ? screen->size() : ScreenModel::kDefaultSize;
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = getComponent<CanvasScaler>();
    return scaler ? scaler->scaleFor(screenSize()) : 1.0f;
}

glm::vec2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

glm::vec2 Canvas::snapToPixel(glm::vec2 point) const {
    if (!pixelPerfect_) return point;
    const float scale = scaleFactor();
    // Rounds in pixels, then goes back to units: at factor 2, x = 10.3 is 20.6 pixels, rounds to
    // 21 and returns 10.5.
    return glm::vec2(std::round(point.x * scale), std::round(point.y * scale)) / scale;
}

glm::vec2 Canvas::toScreen(glm::vec2 canvasPoint) const {
    // Scaled before the flip, which needs pixels: at factor 2 on a 640-pixel-high screen, (10, 20)
    // becomes (20, 600).
    const glm::vec2 pixels = canvasPoint * scaleFactor();
    return {pixels.x, screenSize().y - pixels.y};
}

glm::vec2 Canvas::fromScreen(glm::vec2 screenPoint) const {
    return glm::vec2(screenPoint.x, screenSize().y - screenPoint.y) / scaleFactor();
}

}  // namespace engine
