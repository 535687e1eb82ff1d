#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/ViewPoint.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

// The sun's depth over the part of a view near enough for shadows to read: an orthographic map
// fitted round a sphere about that slice of the view's frustum, its origin snapped to whole texels
// so standing shadows do not crawl while the camera moves.
class ShadowMap {
public:
    static constexpr int kSize = 1024;         // texels a side
    static constexpr float kDistance = 70.0f;  // metres of the view that get shadows
    static constexpr float kCasterReach =
        120.0f;  // metres toward the sun a caster may stand beyond the slice

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool init(std::string& error);
    // The sun's view for `view`, travelling along `direction`; the depth pass draws from it.
    ViewPoint fit(const glm::vec3& direction, const ViewPoint& view) const;
    // Binds the map for drawing and the depth program; `end` puts the caller's framebuffer back.
    GlProgram& begin(const ViewPoint& sun);
    void end(GLint framebuffer, const glm::ivec4& viewport);

    // World to the map's [0, 1] coordinates and depth, of the view last begun.
    const glm::mat4& worldToMap() const { return worldToMap_; }
    // World size of one texel, for the receivers' offset along their normal.
    float texelMetres() const { return texelMetres_; }
    GLuint texture() const { return texture_; }

private:
    GLuint framebuffer_ = 0, texture_ = 0;
    GlProgram depth_;
    glm::mat4 worldToMap_{1.0f};
    float texelMetres_ = 0.0f;
};

}  // namespace engine
