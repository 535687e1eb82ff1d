#pragma once

#include <GL/glew.h>

namespace engine {

// Where the cameras draw when edges are smoothed: a multisampled colour and depth buffer the size
// of the window, resolved into the default framebuffer before the UI goes on top (the UI's own
// shapes are smoothed by Dear ImGui).
class MultisampleTarget {
public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Binds a target of this size with up to `samples` samples a pixel (the driver's most at
    // most); false, with the default framebuffer bound, when one sample is all there is to have.
    bool begin(int width, int height, int samples);
    // Resolves into the default framebuffer and binds it.
    void resolve();
    int samples() const { return samples_; }

private:
    void release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace engine
