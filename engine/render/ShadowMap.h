#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/ViewPoint.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

// The sun's depth over the part of a view near enough for shadows to read: an orthographic map
// fitted round a sphere about that slice of the view's frustum. The fit moves in steps of an
// eighth of the sphere (the map reaches that much further), and a sun that turns by less than a
// few tenths of a degree keeps its last way, so the map stands still over many frames: what
// stands still in it is drawn once into a map of its own (the static map) and copied under what
// moves each frame.
class ShadowMap {
public:
    static constexpr int kSize = 1024;         // texels a side
    static constexpr float kDistance = 70.0f;  // metres of the view that get shadows
    static constexpr float kCasterReach =
        120.0f;                          // metres toward the sun a caster may stand beyond the slice
    static constexpr int kFitSteps = 8;  // steps of the fit across the sphere's radius

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool init(std::string& error);
    // The sun's view for `view`, travelling along `direction`; the depth passes draw from it.
    ViewPoint fit(const glm::vec3& direction, const ViewPoint& view);
    // The static map was drawn from `sun` and still holds its depth.
    bool holds(const ViewPoint& sun) const;
    // Binds the static map, cleared, for drawing what stands still.
    GlProgram& beginStatic(const ViewPoint& sun);
    // Binds the map that lookups read for drawing what moves over a copy of the static map; with
    // nothing that moves the lookups read the static map itself.
    GlProgram& beginMoving(const ViewPoint& sun, bool anythingMoves);
    // Puts the caller's framebuffer and viewport back.
    void end(GLint framebuffer, const glm::ivec4& viewport);
    // The static map's depth is gone (another view drew over it).
    void forget() { staticValid_ = false; }

    // World to the map's [0, 1] coordinates and depth, of the view last begun.
    const glm::mat4& worldToMap() const { return worldToMap_; }
    // World size of one texel, for the receivers' offset along their normal.
    float texelMetres() const { return texelMetres_; }
    // What the lookups read this frame.
    GLuint texture() const { return readsMoving_ ? moving_.texture : static_.texture; }

private:
    struct Target {
        GLuint framebuffer = 0, texture = 0;
    };
    static bool make(Target& target);
    void bind(const Target& target, const ViewPoint& sun);

    Target static_, moving_;
    GlProgram depth_;
    glm::vec3 direction_{0.0f};
    glm::mat4 staticView_{0.0f}, staticProjection_{0.0f};
    bool staticValid_ = false;
    bool readsMoving_ = false;
    glm::mat4 worldToMap_{1.0f};
    float texelMetres_ = 0.0f;
};

}  // namespace engine
