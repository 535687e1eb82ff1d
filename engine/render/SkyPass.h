#pragma once

#include "engine/render/GlProgram.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

class Material;
class TextureCache;

// The sky behind everything: a gradient from the sky material's colour, times its main texture
// as a panorama turned by "_Rotation" degrees about the vertical.
class SkyPass {
public:
    ~SkyPass();
    bool init(std::string& error);
    // Draws at the far plane without writing depth.
    void draw(const Material& sky, const glm::mat4& viewProjection, TextureCache& textures);

private:
    GlProgram plain_, textured_;  // a panorama or none
    GLuint vao_ = 0;
};

}  // namespace engine
