#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// Scales a canvas laid out for a reference resolution to the actual screen. With
// ScaleWithScreenSize the factor blends (in log space) between matching the width (match 0) and
// the height (match 1); ConstantPixelSize uses scaleFactor as given.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    static void describe(TypeBuilder<CanvasScaler>& t);

    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    glm::vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(glm::vec2 resolution);
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);
    float constantScaleFactor() const { return constantScaleFactor_; }
    void setConstantScaleFactor(float factor);

    // Canvas units to pixels on a screen of this size.
    float scaleFor(glm::vec2 screenSize) const;

private:
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution_{960.0f, 640.0f};
    float match_ = 0.0f;
    float constantScaleFactor_ = 1.0f;
};

}  // namespace engine
