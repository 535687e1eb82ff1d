/*
 * Makes GL textures from generated pixels and keeps them until their asset dies, its look changes
 * or the cache is destroyed. A lookup goes through get, which compares the stored copy of the
 * asset's look with the present one and uploads again on a difference. Uploading also measures the
 * mean colour and size that far and containerFar hand out, so those two first make sure the
 * texture exists. Everything here that touches GL needs the context to be current, the destructor
 * included.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/ContainerTexture.h"
#include "engine/render/NoiseTexture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
    if (white_) glDeleteTextures(1, &white_);
    if (container_) glDeleteTextures(1, &container_);
}

// Compares the fields that decide whether an upload is still good. A field left out here could
// change without the texture being remade.
bool TextureCache::sameLook(const Texture& a, const Texture& b) {
    return a.file == b.file && a.width == b.width && a.height == b.height && a.pattern == b.pattern &&
           a.base == b.base && a.stripe == b.stripe && a.stripes == b.stripes;
}

void TextureCache::weather(const Texture& texture, std::vector<std::uint8_t>& pixels) {
    // Slabs and asphalt: speckled grain and broad stains, from two noise tiles of different sizes
    // so their sum repeats only far apart; what the pattern itself shows stays where it is.
    if (!texture.procedural() ||
        (texture.pattern != TexturePattern::Grid && texture.pattern != TexturePattern::Lanes))
        return;
    constexpr int kGrainSize = 160, kStainSize = 256;
    // Both tiles are made once, at the first ground texture, and shared by later ones. Sizes 160
    // and 256 line up again only after 1280 texels, their least common multiple.
    static const std::vector<std::uint8_t> grain = NoiseTexture::generate(kGrainSize, 40, 2, 5u);
    static const std::vector<std::uint8_t> stains = NoiseTexture::generate(kStainSize, 4, 4, 11u);
    const float grainDepth = texture.pattern == TexturePattern::Lanes ? 0.16f : 0.10f;
    const int w = std::max(texture.width, 1), h = std::max(texture.height, 1);
    std::size_t i = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, i += 4) {
            const float g =
                grain[static_cast<std::size_t>(y % kGrainSize) * static_cast<std::size_t>(kGrainSize) +
                      static_cast<std::size_t>(x % kGrainSize)] /
                255.0f;
            const float s =
                stains[static_cast<std::size_t>(y % kStainSize) * static_cast<std::size_t>(kStainSize) +
                       static_cast<std::size_t>(x % kStainSize)] /
                255.0f;
            // Noise of 0.5 leaves a texel as it is. On Lanes the factor runs from 0.85 to 1.15
            // (half of 0.16 plus half of 0.14), on Grid from 0.88 to 1.12; alpha is not touched.
            const float factor = 1.0f + (g - 0.5f) * grainDepth + (s - 0.5f) * 0.14f;
            for (std::size_t c = 0; c < 3; ++c)
                pixels[i + c] = static_cast<std::uint8_t>(std::clamp(pixels[i + c] * factor, 0.0f, 255.0f));
        }
}

GLuint TextureCache::upload(const Texture& texture, Far* far) {
    std::vector<std::uint8_t> pixels = texture.generatePixels();
    weather(texture, pixels);
    return upload(pixels, texture.width > 0 ? texture.width : 1, texture.height > 0 ? texture.height : 1,
                  far);
}

GLuint TextureCache::upload(const std::vector<std::uint8_t>& pixels, int w, int h, Far* far) {
    // The mean is summed in doubles over whole RGBA texels and scaled to 0..1. With no pixels the
    // divisor is still one texel, so the mean is zero rather than a division by zero.
    if (far) {
        glm::dvec4 sum(0.0);
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
            sum += glm::dvec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
        far->mean =
            glm::vec4(sum / (255.0 * static_cast<double>(std::max<std::size_t>(pixels.size() / 4, 1))));
        far->size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of the pixels is the top row, so v = 0 samples the top.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete, so it has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

GLuint TextureCache::white() {
    if (!white_) {
        Texture plain;
        plain.width = plain.height = 1;
        white_ = upload(plain);
    }
    return white_;
}

GLuint TextureCache::get(const TextureRef& texture) {
    if (!texture) return white();
    Entry& entry = entries_[texture.get()];
    // The key is a bare address, which a new asset may take over from a dead one. The weak pointer
    // tells them apart: once the old asset is gone, lock gives null and the entry is remade.
    if (entry.id && entry.asset.lock() == texture.shared() && sameLook(entry.look, *texture)) return entry.id;
    if (entry.id) glDeleteTextures(1, &entry.id);
    entry.asset = texture.shared();
    entry.look = *texture;
    entry.id = upload(*texture, &entry.far);
    return entry.id;
}

GLuint TextureCache::container() {
    if (!container_)
        container_ = upload(ContainerTexture::generate(), ContainerTexture::kWidth, ContainerTexture::kHeight,
                            &containerFar_);
    return container_;
}

TextureCache::Far TextureCache::containerFar() {
    container();
    return containerFar_;
}

TextureCache::Far TextureCache::far(const TextureRef& texture) {
    if (!texture) return {};
    get(texture);
    // Read after get, which has created or refreshed this entry, so the values belong to the
    // present look.
    return entries_[texture.get()].far;
}

void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.asset.expired()) {
            glDeleteTextures(1, &it->second.id);
            // Erasing returns the next entry, so the loop steps on only when it keeps one.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
