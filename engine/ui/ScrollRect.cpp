/*
 * Converts between a 0 to 1 scroll position and the content's place in canvas space. Reading
 * derives the position from the two rectangles, so content moved by other code is reflected;
 * writing shifts the content's anchored position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine {
namespace {

// Where the content's low edge sits for position t.
float lowEdgeAt(float viewLow, float viewSize, float contentSize, float t) {
    // With a view of 100 at 0 and content of 300, t = 1 puts the low edge at -200, so the
    // content's top meets the view's top at 100.
    return viewLow + (viewSize - contentSize) * t;
}

}  // namespace

void ScrollRect::describe(TypeBuilder<ScrollRect>& t) {
    t.name("ScrollRect")
        .field("content", &ScrollRect::content_)
        .field("horizontal", &ScrollRect::horizontal_)
        .field("vertical", &ScrollRect::vertical_);
}

glm::vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = getComponent<RectTransform>();
    const RectTransform* c = content_.get();
    if (!view || !c) return normalizedPosition_;
    const Rect v = view->rectInCanvas(), r = c->rectInCanvas();
    const auto axis = [](float viewLow, float viewSize, float low, float size) {
        const float range = viewSize - size;
        // The range is negative when content overflows; zero or more means nothing to scroll,
        // which also avoids dividing by zero.
        return range >= 0.0f ? 0.0f : std::clamp((low - viewLow) / range, 0.0f, 1.0f);
    };
    return {axis(v.x, v.width, r.x, r.width), axis(v.y, v.height, r.y, r.height)};
}

void ScrollRect::setNormalizedPosition(glm::vec2 position) {
    position = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
    normalizedPosition_ = position;
    const RectTransform* view = getComponent<RectTransform>();
    RectTransform* c = content_.get();
    if (!view || !c) return;
    const Rect v = view->rectInCanvas(), r = c->rectInCanvas();
    glm::vec2 shift(0.0f);
    if (horizontal_ && r.width > v.width) shift.x = lowEdgeAt(v.x, v.width, r.width, position.x) - r.x;
    if (vertical_ && r.height > v.height) shift.y = lowEdgeAt(v.y, v.height, r.height, position.y) - r.y;
    c->setAnchoredPosition(c->anchoredPosition() + shift);
}

}  // namespace engine
