#pragma once

#include "engine/graphics/Texture.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

// A picture for the UI: a rectangle of a texture, in texture coordinates (x, y, width, height,
// origin top-left, 0..1).
struct Sprite {
    static constexpr const char* kAssetType = "Sprite";

    std::string name;
    TextureRef texture;
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    float pixelsPerUnit = 100.0f;
};

using SpriteRef = AssetHandle<Sprite>;

}  // namespace engine
