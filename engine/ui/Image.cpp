/*
 * Registers an image's fields for the type system and bounds the fill fraction written through its
 * setter.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::describe(TypeBuilder<Image>& t) {
    // The numbers follow the enumerators' order in ImageType, and the next table follows
    // FillMethod, so a reordered enum needs its table changed too.
    static const EnumInfo types{{{"Simple", 0}, {"Filled", 1}}};
    static const EnumInfo methods{
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}}};
    t.name("Image")
        .field("sprite", &Image::sprite_)
        .field("color", &Image::color_)
        .field("type", &Image::imageType_, &types)
        .field("fillMethod", &Image::fillMethod_, &methods)
        .field("fillAmount", &Image::fillAmount_)
        .field("raycastTarget", &Image::raycastTarget_)
        .field("cornerRadius", &Image::cornerRadius_)
        .field("icon", &Image::icon_)
        .field("iconColor", &Image::iconColor_);
}

// Scene data writes the field directly, so the read clamps as well.
float Image::fillAmount() const {
    return std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::setFillAmount(float amount) {
    // NaN is tested first because std::clamp would hand it back unchanged; 1.7 is stored as 1.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
