/*
 * Computes the pixels-per-unit factor that Canvas multiplies and divides by. The setters clamp
 * what they store, and scaleFor clamps again as it reads, so the factor stays above zero.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::describe(TypeBuilder<CanvasScaler>& t) {
    // These numbers must follow the order of ScaleMode's enumerators.
    static const EnumInfo modes{{{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}}};
    t.name("CanvasScaler")
        .field("scaleMode", &CanvasScaler::scaleMode_, &modes)
        .field("referenceResolution", &CanvasScaler::referenceResolution_)
        .field("matchWidthOrHeight", &CanvasScaler::match_)
        .field("scaleFactor", &CanvasScaler::constantScaleFactor_);
}

void CanvasScaler::setReferenceResolution(glm::vec2 resolution) {
    referenceResolution_ = glm::max(resolution, glm::vec2(1.0f));
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
}

void CanvasScaler::setConstantScaleFactor(float factor) {
    constantScaleFactor_ = std::max(factor, 0.0001f);
}

float CanvasScaler::scaleFor(glm::vec2 screenSize) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return std::max(constantScaleFactor_, 0.0001f);
    // Scene data may hold anything; keep the maths defined.
    const glm::vec2 reference = glm::max(referenceResolution_, glm::vec2(1.0f));
    const glm::vec2 screen = glm::max(screenSize, glm::vec2(1.0f));
    const float match = std::clamp(match_, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms gives a weighted geometric mean: for a 960x640 reference on a 1920x640
    // screen the logs are 1 and 0, so match 0.5 gives 2^0.5, about 1.41, not the linear 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
