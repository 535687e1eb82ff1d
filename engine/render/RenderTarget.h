#pragma once

#include <GL/glew.h>

#include <glm/glm.hpp>

namespace engine {

// An offscreen picture to draw into and then show as a texture: colour and depth, one size.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the buffers this size (they start undefined); false when the driver refuses them.
    bool resize(glm::ivec2 size);
    glm::ivec2 size() const { return size_; }
    // Draws go here, over the whole picture, until bindScreen.
    void bind() const;
    static void bindScreen();
    GLuint texture() const { return color_; }

private:
    void release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace engine
