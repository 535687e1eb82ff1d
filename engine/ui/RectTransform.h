#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Quad.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas;

// Where a UI element sits inside its parent's rectangle (the parent RectTransform, or the canvas).
// The anchors mark a region of the parent (0..1 per axis); the element's size is that region plus
// sizeDelta; anchoredPosition places the pivot relative to the anchor point, which is the anchor
// region blended by the pivot. Canvas space has y up. The object's Transform does not move UI
// elements; the world-position tween and positionInCanvas work in canvas space instead.
class RectTransform : public Component {
public:
    static void describe(TypeBuilder<RectTransform>& t);

    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(glm::vec2 p) { anchoredPosition_ = p; }
    glm::vec3 anchoredPosition3D() const { return {anchoredPosition_, anchoredZ_}; }
    void setAnchoredPosition3D(const glm::vec3& p) {
        anchoredPosition_ = glm::vec2(p);
        anchoredZ_ = p.z;
    }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 s) { sizeDelta_ = s; }
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 p) { pivot_ = p; }
    glm::vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(glm::vec2 a) { anchorMin_ = a; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(glm::vec2 a) { anchorMax_ = a; }
    // Both anchors at one point, the usual fixed-size element.
    void setAnchors(glm::vec2 a) { anchorMin_ = anchorMax_ = a; }

    // The nearest RectTransform above this one, or nullptr at the top of the tree.
    RectTransform* parentRect() const;
    // The canvas this element belongs to (on this object or an ancestor), or nullptr.
    Canvas* canvas() const;

    // This element's rectangle in canvas space (bottom-left corner, y up).
    Rect rectInCanvas() const;
    // Where it shows in screen pixels (top-left corner, y down): the drawn rectangle, or the box
    // around the drawn quad when it is turned.
    Rect screenRect() const;
    // The rectangle as scaled: rectInCanvas scaled by the object's own scale and each enclosing
    // element's, each about its pivot (the tweens' grow-in), before any turn. Layout ignores scale.
    Rect drawnRectInCanvas() const;
    // The same in screen pixels.
    Rect drawnScreenRect() const;
    // Whether this element or an enclosing one is turned (a tilt, a wiggle), so it draws as a quad.
    bool turned() const;
    // The rectangle as drawn: rectInCanvas through the scale and the rotation of this element and
    // of each enclosing one, about each pivot, seen straight on (a tilt about x or y narrows it).
    Quad drawnQuadInCanvas() const;
    // The same in screen pixels, its corner the image of the rectangle's top-left one.
    Quad screenQuad() const;
    // Whether a screen point falls on the element as drawn: the hit test of pointers.
    bool screenContains(glm::vec2 screenPoint) const;
    // The pivot in canvas space; setting it adjusts anchoredPosition.
    glm::vec2 positionInCanvas() const;
    void setPositionInCanvas(glm::vec2 p);

private:
    // The parent's rectangle in canvas space; the canvas (or the screen) at the top.
    Rect parentRectInCanvas() const;
    glm::vec2 anchorReference(const Rect& parent) const;
    // The pivot in canvas space, what this element scales and turns about.
    glm::vec2 pivotInCanvas() const;
    // A canvas-space point in screen pixels.
    glm::vec2 canvasToScreen(glm::vec2 p) const;

    glm::vec2 anchoredPosition_{0.0f};
    float anchoredZ_ = 0.0f;
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
};

}  // namespace engine
