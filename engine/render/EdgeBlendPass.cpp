/*
 * Redirects drawing into an offscreen colour and depth target, then draws that colour texture to
 * the window through the edge blending shader. init() must succeed once first; after that each
 * frame calls begin(), draws its views and calls finish(), which relies on the size and texture
 * begin() left. The target is kept between frames and rebuilt when the size changes.
 */
#include "engine/render/EdgeBlendPass.h"

#include "engine/render/ShaderSources.h"

namespace engine {

EdgeBlendPass::~EdgeBlendPass() {
    release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void EdgeBlendPass::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    // With the size at zero as well, nothing of the old target can pass for a match in begin().
    // The vertex array does not depend on the size and stays.
    width_ = height_ = 0;
}

bool EdgeBlendPass::init(std::string& error) {
    glGenVertexArrays(1, &vao_);
    return program_.build("edge blend", shaders::source(shaders::kScreenVertex).c_str(),
                          shaders::source(shaders::kEdgeBlendFragment).c_str(), error);
}

bool EdgeBlendPass::begin(int width, int height) {
    if (!framebuffer_ || width != width_ || height != height_) {
        release();
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Read by plain fetches only.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        width_ = width;
        height_ = height;
        // Nothing half-built is kept, so the next begin() tries again from the start.
        if (!complete) {
            release();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void EdgeBlendPass::finish(const glm::vec4& veil) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    // The shader's output replaces what the window held, so the veil has to be mixed in by the
    // shader, not by GL blending.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    program_.use();
    program_.set("uColor", 0);
    // The last valid texel, not the size: (1279, 719) for a 1280 by 720 target.
    program_.set("uLast", glm::ivec2(width_ - 1, height_ - 1));
    program_.set("uVeil", veil);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vao_);
    // No vertex buffer is ever attached to vao_; it is bound because a core profile refuses to
    // draw without one.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Depth clears obey this mask too, so leaving it off would make the next depth clear do
    // nothing.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
