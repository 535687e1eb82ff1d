#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/NoiseTexture.h"
#include "engine/render/ViewPoint.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

class Material;
class TextureCache;

// The sky behind everything: a gradient from the sky material's colour, times its main texture
// as a panorama turned by "_Rotation" degrees about the vertical. A plain sky seen in perspective
// is a dome coloured at its vertices; a panorama, or a view without perspective, is worked out
// per pixel.
class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool init(std::string& error);
    // Where the sun shows: the way toward it and its light's colour times intensity (black: none).
    struct Sun {
        glm::vec3 direction{0.0f, 1.0f, 0.0f};
        glm::vec3 color{0.0f};
    };

    // Draws at the far plane without writing depth; `seconds` drifts the clouds.
    void draw(const Material& sky, const ViewPoint& view, TextureCache& textures, const Sun& sun,
              float seconds);

private:
    void buildDome();
    void drawDome(const Material& sky, const ViewPoint& view, const Sun& sun, float seconds);
    void drawPerPixel(const Material& sky, GlProgram& program, const ViewPoint& view, TextureCache& textures);

    GlProgram dome_, below_, plain_, textured_;  // below_: the dome under the horizon, no clouds nor disc
    GLuint screenVao_ = 0;                       // the whole-screen triangle needs no buffers
    GLuint domeVao_ = 0, domeVbo_ = 0, domeEbo_ = 0;
    GLsizei domeIndices_ = 0, upperIndices_ = 0;  // the first upperIndices_ lie above the horizon
    NoiseTexture clouds_;
};

}  // namespace engine
