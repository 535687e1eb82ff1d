#pragma once

namespace engine {

class Engine;

// One frame of the window: the cameras' views of the scene, then the UI on top.
class FrameRenderer {
public:
    bool init();
    void draw(Engine& engine, int width, int height);
};

}  // namespace engine
