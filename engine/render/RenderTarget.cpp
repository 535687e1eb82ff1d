/*
 * Owns a framebuffer with a colour texture and a depth renderbuffer, rebuilt together when the
 * size changes. resize must succeed before bind, and bindScreen ends drawing into the picture.
 */
#include "engine/render/RenderTarget.h"

namespace engine {

RenderTarget::~RenderTarget() {
    release();
}

void RenderTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names mark the target as empty, which resize checks before it keeps existing buffers.
    framebuffer_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

bool RenderTarget::resize(glm::ivec2 size) {
    // The same size keeps the buffers and their contents. A new size replaces the texture, so
    // texture() must be read again afterwards.
    if (size == size_ && framebuffer_) return true;
    release();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    bindScreen();
    // A refused size leaves the target empty, so the next call tries again.
    if (!complete) {
        release();
        return false;
    }
    size_ = size;
    return true;
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

// Leaves the viewport as bind set it; the caller sets the one for the screen.
void RenderTarget::bindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
