#pragma once

#include "engine/render/GlProgram.h"

#include <string>

namespace engine {

// Smooth edges for a processor rasteriser, where every extra sample a pixel costs in full: the
// cameras draw into a plain colour and depth target the size of the window, then one pass over
// the whole picture blends each pixel on a contrasty edge along the edge's direction into the
// default framebuffer (a short edge search from four diagonal neighbours). It leaves in-between
// colours on slanted edges as multisampling does, for about the cost of one textured full-screen
// pass, and leaves flat areas and their texture detail alone.
class EdgeBlendPass {
public:
    EdgeBlendPass() = default;
    ~EdgeBlendPass();
    EdgeBlendPass(const EdgeBlendPass&) = delete;
    EdgeBlendPass& operator=(const EdgeBlendPass&) = delete;

    bool init(std::string& error);
    // Binds a target of this size; false, with the default framebuffer bound, when none can be made.
    bool begin(int width, int height);
    // Draws the target, edges blended, into the default framebuffer and leaves that bound; a
    // colour with alpha above 0 is laid over it as a see-through veil would be.
    void finish(const glm::vec4& veil = glm::vec4(0.0f));

private:
    void release();

    GlProgram program_;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
