#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenModel.h"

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
    const SceneObject* parent = object().parent();
    return parent ? parent->getComponentInParent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return object().getComponentInParent<Canvas>();
}

Rect RectTransform::parentRectInCanvas() const {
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
    return lo + (hi - lo) * pivot_;
}

Rect RectTransform::rectInCanvas() const {
    const Rect parent = parentRectInCanvas();
    // The canvas's own element always covers the whole canvas.
    if (getComponent<Canvas>() != nullptr) return parent;
    const glm::vec2 lo = parent.position() + parent.size() * anchorMin_;
    const glm::vec2 hi = parent.position() + parent.size() * anchorMax_;
    const glm::vec2 size = hi - lo + sizeDelta_;
    const glm::vec2 pivotAt = anchorReference(parent) + anchoredPosition_;
    const glm::vec2 corner = pivotAt - size * pivot_;
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::drawnRectInCanvas() const {
    Rect r = rectInCanvas();
    for (const RectTransform* e = this; e && e->getComponent<Canvas>() == nullptr; e = e->parentRect()) {
        const glm::vec3 s = e->object().transform().localScale();
        if (s.x == 1.0f && s.y == 1.0f) continue;
        const glm::vec2 about = e->anchorReference(e->parentRectInCanvas()) + e->anchoredPosition_;
        const glm::vec2 scale(s.x, s.y);
        const glm::vec2 corner = about + (r.position() - about) * scale;
        const glm::vec2 size = r.size() * glm::abs(scale);
        r = {std::min(corner.x, corner.x + r.width * s.x), std::min(corner.y, corner.y + r.height * s.y),
             size.x, size.y};
    }
    return r;
}

Rect RectTransform::screenRect() const {
    const Rect r = drawnRectInCanvas();
    const Canvas* c = canvas();
    if (!c) {
        const ScreenModel* screen = engine().service<ScreenModel>();
        const float height = screen ? screen->height() : ScreenModel::kDefaultSize.y;
        return {r.x, height - r.yMax(), r.width, r.height};
    }
    const glm::vec2 topLeft = c->toScreen({r.x, r.yMax()});
    const float scale = c->scaleFactor();
    return {topLeft.x, topLeft.y, r.width * scale, r.height * scale};
}

glm::vec2 RectTransform::positionInCanvas() const {
    return anchorReference(parentRectInCanvas()) + anchoredPosition_;
}

void RectTransform::setPositionInCanvas(glm::vec2 p) {
    anchoredPosition_ = p - anchorReference(parentRectInCanvas());
}

}  // namespace engine
