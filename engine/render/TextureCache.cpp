#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
    if (white_) glDeleteTextures(1, &white_);
}

bool TextureCache::sameLook(const Texture& a, const Texture& b) {
    return a.file == b.file && a.width == b.width && a.height == b.height && a.pattern == b.pattern &&
           a.base == b.base && a.stripe == b.stripe && a.stripes == b.stripes;
}

GLuint TextureCache::upload(const Texture& texture, Far* far) {
    const std::vector<std::uint8_t> pixels = texture.generatePixels();
    const int w = texture.width > 0 ? texture.width : 1, h = texture.height > 0 ? texture.height : 1;
    if (far) {
        glm::dvec4 sum(0.0);
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
            sum += glm::dvec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
        far->mean = glm::vec4(sum / (255.0 * static_cast<double>(std::max<std::size_t>(pixels.size() / 4, 1))));
        far->size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of the pixels is the top row, so v = 0 samples the top.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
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
    if (entry.id && entry.asset.lock() == texture.shared() && sameLook(entry.look, *texture)) return entry.id;
    if (entry.id) glDeleteTextures(1, &entry.id);
    entry.asset = texture.shared();
    entry.look = *texture;
    entry.id = upload(*texture, &entry.far);
    return entry.id;
}

TextureCache::Far TextureCache::far(const TextureRef& texture) {
    if (!texture) return {};
    get(texture);
    return entries_[texture.get()].far;
}

void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.asset.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
