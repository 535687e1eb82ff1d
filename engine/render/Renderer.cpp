#include "engine/render/Renderer.h"

#include "engine/render/FrameRenderer.h"
#include "engine/render/GraphicsMemory.h"

#include <GL/glew.h>

#include <string>

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::init(std::string& error) {
    // Core profiles list no extensions the old way; GLEW needs this to find the entry points.
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    // GLEW on a core profile leaves GL_INVALID_ENUM from its own probe; it is not ours to report.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (status != GLEW_OK && status != GLEW_ERROR_NO_GLX_DISPLAY) {
        error = std::string("GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(status));
        return false;
    }
    if (!GLEW_VERSION_3_3) {
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        error = std::string("OpenGL 3.3 is needed, the context offers ") + (version ? version : "none");
        return false;
    }
    auto frame = std::make_unique<FrameRenderer>();
    if (!frame->init(error)) return false;
    frame_ = std::move(frame);
    memoryMB_ = queryGraphicsMemoryMB();
    return true;
}

void Renderer::drawFrame(Engine& engine, int width, int height) {
    if (frame_ && width > 0 && height > 0) frame_->draw(engine, width, height);
}

int Renderer::graphicsMemoryMB() const {
    return memoryMB_;
}

}  // namespace engine
