#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace engine {

// A view onto a larger content rectangle. The normalized position runs 0..1 per axis: x 0 shows
// the content's left edge, 1 its right; y 0 its bottom, 1 its top. Content no larger than the
// view reads 0 on that axis.
class ScrollRect : public Component {
public:
    static void describe(TypeBuilder<ScrollRect>& t);

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* content) { content_.reset(content); }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }

    glm::vec2 normalizedPosition() const;
    // Moves the content on the axes that scroll; clamped to [0, 1].
    void setNormalizedPosition(glm::vec2 position);

private:
    Ref<RectTransform> content_;
    bool horizontal_ = true;
    bool vertical_ = true;
    glm::vec2 normalizedPosition_{0.0f, 1.0f};  // last set; read back while there is no content
};

}  // namespace engine
