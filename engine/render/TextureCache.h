#pragma once

#include "engine/graphics/Texture.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// GL textures for the render model's Texture assets, made on first use and remade when the asset
// changes (a livery recoloured at run time). File textures show their base colour, as headless.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture's GL name, or the 1 x 1 white one for an empty handle. Filtered linearly without
    // mipmaps: a mipmapped lookup costs a processor rasteriser about twice as much, so surfaces fade
    // a texture to its mean colour where its texels shrink below a pixel (the mesh program).
    GLuint get(const TextureRef& texture);
    // What a surface far away shows of it: its texels' mean colour, and its size in texels.
    struct Far {
        glm::vec4 mean{1.0f};
        glm::vec2 size{1.0f};
    };
    Far far(const TextureRef& texture);
    GLuint white();
    // The shipping container's ribbed walls and door end (ContainerTexture), made on first use.
    GLuint container();
    Far containerFar();
    // Drops the GL textures of assets nobody holds any more.
    void sweep();

private:
    struct Entry {
        std::weak_ptr<Texture> asset;
        Texture look;  // what the pixels were made from
        GLuint id = 0;
        Far far;
    };

    static bool sameLook(const Texture& a, const Texture& b);
    static GLuint upload(const Texture& texture, Far* far = nullptr);
    static GLuint upload(const std::vector<std::uint8_t>& pixels, int width, int height, Far* far);
    // The window's own wear on a ground texture: grain and stains over its pattern's pixels.
    static void weather(const Texture& texture, std::vector<std::uint8_t>& pixels);

    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    GLuint container_ = 0;
    Far containerFar_;
};

}  // namespace engine
