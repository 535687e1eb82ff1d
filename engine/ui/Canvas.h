#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// The root of a UI tree. Canvas space is in canvas units with the origin at the bottom-left and
// y up; a CanvasScaler on the same object sets how many pixels one unit covers.
class Canvas : public Component {
public:
    static void describe(TypeBuilder<Canvas>& t);

    bool pixelPerfect() const { return pixelPerfect_; }
    void setPixelPerfect(bool on) { pixelPerfect_ = on; }

    glm::vec2 screenSize() const;  // pixels, from the ScreenModel service
    float scaleFactor() const;     // pixels per canvas unit
    glm::vec2 size() const;        // canvas units

    // A canvas-space point moved onto the pixel grid when the canvas is pixel-perfect; unchanged
    // otherwise.
    glm::vec2 snapToPixel(glm::vec2 point) const;
    // Canvas space to screen pixels (top-left origin, y down) and back.
    glm::vec2 toScreen(glm::vec2 canvasPoint) const;
    glm::vec2 fromScreen(glm::vec2 screenPoint) const;

private:
    bool pixelPerfect_ = false;
};

}  // namespace engine
