#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

namespace engine {

// The depth of what a view drew so far into one of our framebuffers (the multisampled target),
// copied into a texture the see-through passes can read (the water's depth below its surface). The
// copy matches the framebuffer's own depth format, which a blit needs; drawing into the window's
// framebuffer, or where the driver refuses both formats, there is no copy and readers go without.
class DepthCopy {
public:
    DepthCopy() = default;
    ~DepthCopy();
    DepthCopy(const DepthCopy&) = delete;
    DepthCopy& operator=(const DepthCopy&) = delete;

    // Copies the bound draw framebuffer's depth over `viewport`, leaving that framebuffer bound;
    // false when no copy could be had.
    bool copy(const glm::ivec4& viewport);
    GLuint texture() const { return texture_; }

private:
    bool prepare(int width, int height, bool withStencil);
    void release();

    GLuint framebuffer_ = 0, texture_ = 0;
    int width_ = 0, height_ = 0;
    bool withStencil_ = false;
    // Which copy format blits from our targets' depth (found on first use).
    enum class Kind { Unknown, Depth, DepthStencil, Refused };
    Kind target_ = Kind::Unknown;
};

}  // namespace engine
