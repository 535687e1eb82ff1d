#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/SpriteRef.h"

#include <string>

namespace engine {

// A picture in a RectTransform, tinted by a colour. A Filled image shows only fillAmount of
// itself, cut by fillMethod (the renderer does the cutting).
class Image : public Component {
public:
    enum class ImageType { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    static void describe(TypeBuilder<Image>& t);

    const SpriteRef& sprite() const { return sprite_; }
    void setSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    ImageType imageType() const { return imageType_; }
    void setImageType(ImageType type) { imageType_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    float fillAmount() const;
    void setFillAmount(float amount);  // clamped to [0, 1]
    // Whether pointers stop at this picture (and reach the control it belongs to).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    // Look only: corners rounded by this many canvas units (simple images), and an icon the
    // renderer draws over the picture by name ("pause", "horn", ...), in iconColor.
    float cornerRadius() const { return cornerRadius_ > 0.0f ? cornerRadius_ : 0.0f; }
    void setCornerRadius(float radius) { cornerRadius_ = radius; }
    const std::string& icon() const { return icon_; }
    void setIcon(std::string name) { icon_ = std::move(name); }
    const Color& iconColor() const { return iconColor_; }
    void setIconColor(const Color& c) { iconColor_ = c; }

private:
    SpriteRef sprite_;
    Color color_;
    ImageType imageType_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    bool raycastTarget_ = true;
    float cornerRadius_ = 0.0f;
    std::string icon_;
    Color iconColor_;
};

}  // namespace engine
