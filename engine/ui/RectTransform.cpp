/*
 * Works out where a UI element lies, first in canvas space and then in screen pixels. Layout
 * recurses upward: rectInCanvas asks parentRectInCanvas, which asks the parent's rectInCanvas,
 * until a canvas or the top of the tree ends the climb. The drawn variants start from that layout
 * rectangle and apply scale, or scale and rotation, from this element outwards. Results are not
 * stored here, so a query sees the current anchors and transforms at the price of walking the
 * ancestors again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/math/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenModel.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.name("RectTransform")
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("anchoredZ", &RectTransform::anchoredZ_)
        .field("sizeDelta", &RectTransform::sizeDelta_)
        .field("pivot", &RectTransform::pivot_)
        .field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_);
}

RectTransform* RectTransform::parentRect() const {
    // The search starts at the object's parent, so an element never finds itself.
    const SceneObject* parent = object().parent();
    return parent ? parent->getComponentInParent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return object().getComponentInParent<Canvas>();
}

Rect RectTransform::parentRectInCanvas() const {
    // An element that carries a Canvas skips its ancestors, so a nested canvas starts a fresh
    // space at (0, 0) with its own size.
    if (getComponent<Canvas>() == nullptr)
        if (const RectTransform* parent = parentRect()) return parent->rectInCanvas();
    const Canvas* c = canvas();
    if (c) return {0.0f, 0.0f, c->size().x, c->size().y};
    const ScreenModel* screen = engine().service<ScreenModel>();
    const glm::vec2 size = screen ? screen->size() : ScreenModel::kDefaultSize;
    return {0.0f, 0.0f, size.x, size.y};
}

glm::vec2 RectTransform::anchorReference(const Rect& parent) const {
    const glm::vec2 lo = parent.position() + parent.size() * anchorMin_;
    const glm::vec2 hi = parent.position() + parent.size() * anchorMax_;
    // With anchors 0 and 1 across a parent 800 wide at x 0, a pivot of 0.25 gives x 200.
    return lo + (hi - lo) * pivot_;
}

Rect RectTransform::rectInCanvas() const {
    const Rect parent = parentRectInCanvas();
    // The canvas's own element always covers the whole canvas.
    if (getComponent<Canvas>() != nullptr) return parent;
    const glm::vec2 lo = parent.position() + parent.size() * anchorMin_;
    const glm::vec2 hi = parent.position() + parent.size() * anchorMax_;
    // In an 800 x 600 parent at the origin, with both anchors and the pivot at 0.5, sizeDelta
    // (100, 100) and anchoredPosition (10, 0), the region is the point (400, 300), the size 100 x
    // 100, the pivot lands on (410, 300) and the corner on (360, 250).
    const glm::vec2 size = hi - lo + sizeDelta_;
    const glm::vec2 pivotAt = anchorReference(parent) + anchoredPosition_;
    const glm::vec2 corner = pivotAt - size * pivot_;
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::drawnRectInCanvas() const {
    Rect r = rectInCanvas();
    // The walk stops before the canvas's own element, so the scale of that object does not count
    // here.
    for (const RectTransform* e = this; e && e->getComponent<Canvas>() == nullptr; e = e->parentRect()) {
        const glm::vec3 s = e->object().transform().localScale();
        if (s.x == 1.0f && s.y == 1.0f) continue;
        const glm::vec2 about = e->pivotInCanvas();
        const glm::vec2 scale(s.x, s.y);
        const glm::vec2 corner = about + (r.position() - about) * scale;
        const glm::vec2 size = r.size() * glm::abs(scale);
        // A negative scale mirrors the rectangle and puts the scaled corner on the far side, hence
        // the min: x 0, width 100, pivot 50 and scale -1 give corner 100 and opposite side 0, so x
        // is 0 again. r.width is still the width before this step.
        r = {std::min(corner.x, corner.x + r.width * s.x), std::min(corner.y, corner.y + r.height * s.y),
             size.x, size.y};
    }
    return r;
}

bool RectTransform::turned() const {
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    // The comparison is exact, so even a tiny leftover angle selects the quad path.
    for (const RectTransform* e = this; e && e->getComponent<Canvas>() == nullptr; e = e->parentRect())
        if (e->object().transform().localRotation() != identity) return true;
    return false;
}

// Each element scales, then turns, about its own pivot; the z a turn gives a point is carried on
// to the enclosing elements and dropped at the end, as an orthographic canvas shows it.
Quad RectTransform::drawnQuadInCanvas() const {
    glm::mat4 m(1.0f);
    for (const RectTransform* e = this; e && e->getComponent<Canvas>() == nullptr; e = e->parentRect()) {
        const Transform& t = e->object().transform();
        const glm::vec3 about(e->pivotInCanvas(), 0.0f);
        // Read right to left: the pivot moves to the origin, the scale and then the rotation act
        // there, and the pivot moves back.
        const glm::mat4 own = glm::translate(glm::mat4(1.0f), about) * glm::mat4_cast(t.localRotation()) *
                              glm::scale(glm::mat4(1.0f), t.localScale()) *
                              glm::translate(glm::mat4(1.0f), -about);
        // Multiplying on the left applies the enclosing element after the inner ones. The pivots
        // can stay layout positions because each ancestor acts on everything below it.
        m = own * m;
    }
    const Rect r = rectInCanvas();
    const auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    const glm::vec2 corner = at(r.x, r.y);
    // An affine map keeps parallel edges parallel, so three corners fix the quad. A width of 100
    // tilted 60 degrees about y comes out 50 wide.
    return {corner, at(r.xMax(), r.y) - corner, at(r.x, r.yMax()) - corner};
}

glm::vec2 RectTransform::canvasToScreen(glm::vec2 p) const {
    if (const Canvas* c = canvas()) return c->toScreen(p);
    const ScreenModel* screen = engine().service<ScreenModel>();
    const float height = screen ? screen->height() : ScreenModel::kDefaultSize.y;
    // Without a canvas one unit is one pixel and only y flips: on a height of 1080, y 1000 becomes
    // 80.
    return {p.x, height - p.y};
}

Quad RectTransform::screenQuad() const {
    const Quad q = drawnQuadInCanvas();
    // The canvas's top-left corner of the rectangle is its corner plus its y edge.
    const glm::vec2 topLeft = canvasToScreen(q.corner + q.yEdge);
    const glm::vec2 topRight = canvasToScreen(q.corner + q.yEdge + q.xEdge);
    // Edges are differences of converted corners, since canvasToScreen takes points: its flip
    // would add the screen height to a bare edge.
    return {topLeft, topRight - topLeft, canvasToScreen(q.corner) - topLeft};
}

Rect RectTransform::drawnScreenRect() const {
    const Rect r = drawnRectInCanvas();
    const glm::vec2 topLeft = canvasToScreen({r.x, r.yMax()});
    const Canvas* c = canvas();
    // A scale of 1 matches the branch of canvasToScreen that runs without a canvas.
    const float scale = c ? c->scaleFactor() : 1.0f;
    return {topLeft.x, topLeft.y, r.width * scale, r.height * scale};
}

Rect RectTransform::screenRect() const {
    return turned() ? screenQuad().bounds() : drawnScreenRect();
}

bool RectTransform::screenContains(glm::vec2 screenPoint) const {
    // A turned element is tested against the quad, not the box from screenRect, so a point in an
    // empty corner of that box misses.
    return turned() ? screenQuad().contains(screenPoint) : drawnScreenRect().contains(screenPoint);
}

glm::vec2 RectTransform::pivotInCanvas() const {
    return anchorReference(parentRectInCanvas()) + anchoredPosition_;
}

glm::vec2 RectTransform::positionInCanvas() const {
    return pivotInCanvas();
}

void RectTransform::setPositionInCanvas(glm::vec2 p) {
    // The inverse of pivotInCanvas: with the anchor reference at x 400, a target of 500 stores
    // 100. Anchors, size and z stay as they are.
    anchoredPosition_ = p - anchorReference(parentRectInCanvas());
}

}  // namespace engine
