#pragma once

#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"

#include <GL/glew.h>
#include <imgui.h>

#include <glm/glm.hpp>

#include <string_view>

namespace engine {

class AssetLibrary;
class TextureCache;

// A picture ready for ImGui: its GL texture, the part of it to show and its size in texels.
struct Picture {
    ImTextureID texture = nullptr;
    ImVec2 uv0{0, 0}, uv1{1, 1};
    glm::vec2 size{0.0f};
};

// Finds the pictures the UI names: a sprite's rectangle of its texture, or a picture known only
// by name (a sprite, else a texture, of the asset library).
class UiPictures {
public:
    explicit UiPictures(TextureCache& textures) : textures_(textures) {}

    void setLibrary(const AssetLibrary* library) { library_ = library; }
    // Plain white for a sprite without a texture, so a tinted image still shows its colour.
    Picture of(const SpriteRef& sprite);
    // Found: true, with the picture.
    bool named(std::string_view name, Picture& picture);
    Picture white();

    // ImGui's packed colour, alpha scaled by `fade`.
    static ImU32 color(const Color& c, float fade = 1.0f);
    // A GL texture as ImGui names it.
    static ImTextureID texture(GLuint id);

private:
    TextureCache& textures_;
    const AssetLibrary* library_ = nullptr;
};

}  // namespace engine
