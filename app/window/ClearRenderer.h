#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace window {

// Stands in for the OpenGL renderer in builds without engine/render: it fills the window with the
// main camera's background colour, so the window, its loop and screenshots work on their own.
class ClearRenderer {
public:
    bool init(std::string& error);
    void drawFrame(engine::Engine& engine, int width, int height);
    int graphicsMemoryMB() const { return -1; }
};

}  // namespace window
