/*
 * Gives a frame an antialiased framebuffer and copies the result to the default one. begin binds
 * the target and returns true, or binds the default framebuffer and returns false when
 * multisampling is not to be had. Call resolve only after begin returned true. Storage is kept
 * between frames and remade when the size or sample count changes.
 */
#include "engine/render/MultisampleTarget.h"

#include <algorithm>

namespace engine {

MultisampleTarget::~MultisampleTarget() {
    release();
}

void MultisampleTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a repeated release harmless and force the next begin to allocate.
    framebuffer_ = color_ = depth_ = 0;
    samples_ = 0;
}

bool MultisampleTarget::begin(int width, int height, int samples) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for more samples than the driver allows is a GL error, so 8 becomes 4 where the limit
    // is 4.
    samples = std::min(samples, static_cast<int>(most));
    if (samples <= 1) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    if (!framebuffer_ || width != width_ || height != height_ || samples != samples_) {
        release();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        // Colour and depth must have the same sample count and size, or the framebuffer is
        // incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        width_ = width;
        height_ = height;
        samples_ = samples;
        if (!complete) {
            // Nothing half-built is kept, so a later begin tries again from the start.
            release();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void MultisampleTarget::resolve() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A multisample resolve needs source and destination rectangles of equal size. Only colour is
    // copied; depth stays behind.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
