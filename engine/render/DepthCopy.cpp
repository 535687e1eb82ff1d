/*
 * Blits depth from the bound draw framebuffer into a private framebuffer whose only attachment is
 * a depth texture. copy() picks a format to try, and prepare() reuses or rebuilds the texture for
 * that size and format. The first format that blits is kept in target_ for later calls; a call in
 * which none works sets Refused, and every later copy() then returns false at once.
 */
#include "engine/render/DepthCopy.h"

namespace engine {

DepthCopy::~DepthCopy() {
    release();
}

void DepthCopy::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    // The zeros make prepare() build again after a failure, even at an unchanged size.
    framebuffer_ = texture_ = 0;
}

bool DepthCopy::prepare(int width, int height, bool withStencil) {
    if (framebuffer_ && width == width_ && height == height_ && withStencil == withStencil_) return true;
    release();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (withStencil)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL,
                     GL_UNSIGNED_INT_24_8, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER,
                           withStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                           texture_, 0);
    // There is no colour attachment to draw to. The setting belongs to the framebuffer object, so
    // once at creation is enough.
    glDrawBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    width_ = width;
    height_ = height;
    withStencil_ = withStencil;
    if (!complete) release();
    return complete;
}

bool DepthCopy::copy(const glm::ivec4& viewport) {
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    const auto source = static_cast<GLuint>(drawn);
    // The window's own depth blits without an error under llvmpipe and reads wrong: only our
    // targets' depth is copied.
    if (source == 0) return false;
    Kind& kind = target_;
    if (kind == Kind::Refused) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    // An error left over from earlier calls would be read after the blit and taken for a refused
    // format.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The texture reaches from the framebuffer's origin to the viewport's far corner, so texels
    // keep their pixel coordinates: a 640 by 360 viewport at (100, 50) needs 740 by 410.
    const int right = viewport.x + viewport.z, top = viewport.y + viewport.w;
    // Our target's depth has no stencil, but a driver may pack one: try both once.
    bool copied = false;
    for (const Kind k : {Kind::Depth, Kind::DepthStencil}) {
        if (kind != Kind::Unknown && kind != k) continue;
        if (!prepare(right, top, k == Kind::DepthStencil)) continue;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        glBlitFramebuffer(viewport.x, viewport.y, right, top, viewport.x, viewport.y, right, top,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        if (glGetError() == GL_NO_ERROR) {
            kind = k;
            copied = true;
            break;
        }
    }
    if (!copied) kind = Kind::Refused;
    // Undoes the rebinding by prepare() and the loop; the read binding ends on the source as well.
    glBindFramebuffer(GL_FRAMEBUFFER, source);
    return copied;
}

}  // namespace engine
