/*
 * Turns sprites, asset names and colours into the texture handles, texture coordinates and packed
 * colours that ImGui draws with, fetching the GL textures from the shared cache.
 */
#include "engine/render/UiPictures.h"

#include "engine/content/AssetLibrary.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

ImU32 UiPictures::color(const Color& c, float fade) {
    const auto byte = [](float v) {
        // Clamping comes after the fade is multiplied in, so a channel cannot spill into its
        // neighbour: 1.5 gives 255 and 0.5 gives 128.
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * fade));
}

Picture UiPictures::white() {
    Picture p;
    p.texture = texture(textures_.white());
    p.size = {1.0f, 1.0f};
    return p;
}

Picture UiPictures::of(const SpriteRef& sprite) {
    if (!sprite || !sprite->texture) return white();
    const Texture& t = *sprite->texture;
    const glm::vec4 r = sprite->rect;  // x, y, width, height; origin top-left like our texture rows
    Picture p;
    p.texture = texture(textures_.get(sprite->texture));
    p.uv0 = {r.x, r.y};
    p.uv1 = {r.x + r.z, r.y + r.w};
    // The rectangle is in fractions of the texture, so a width of 0.25 on a 256-texel texture
    // makes 64 texels.
    p.size = {static_cast<float>(t.width) * r.z, static_cast<float>(t.height) * r.w};
    return p;
}

bool UiPictures::named(std::string_view name, Picture& picture) {
    if (!library_ || name.empty()) return false;
    // A sprite hides a texture of the same name; when neither is found, `picture` keeps what the
    // caller had in it.
    if (SpriteRef sprite = library_->sprite(name)) {
        picture = of(sprite);
        return true;
    }
    if (TextureRef texture = library_->texture(name)) {
        picture.texture = UiPictures::texture(textures_.get(texture));
        picture.uv0 = {0, 0};
        picture.uv1 = {1, 1};
        picture.size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
        return true;
    }
    return false;
}

ImTextureID UiPictures::texture(GLuint id) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id));
}

}  // namespace engine
