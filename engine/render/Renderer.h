#pragma once

#include <memory>
#include <string>

namespace engine {

class Engine;
class FrameRenderer;

// Draws the engine's render model, its UI model and the GUI pass's draw list with OpenGL 3.3 core.
// The window build owns the context; every call here needs it current.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Loads the GL entry points and builds the programs and meshes; false with the reason when the
    // context cannot serve us (no 3.3 core, a shader that does not compile).
    bool init(std::string& error);
    // The current scene's and the survivors' cameras, then the UI model and the GUI pass's draw
    // list on top, into the default framebuffer of this size in pixels.
    void drawFrame(Engine& engine, int width, int height);
    // Video memory as the driver reports it (GL_NVX_gpu_memory_info, GL_ATI_meminfo, Mesa's
    // GLX_MESA_query_renderer), else -1: the caller keeps its setting then.
    int graphicsMemoryMB() const;

private:
    std::unique_ptr<FrameRenderer> frame_;
    int memoryMB_ = -1;
};

}  // namespace engine
