#pragma once

#include <imgui.h>

#include <glm/glm.hpp>

namespace engine {

class Engine;

// While the simulated ad network shows a rewarded video, an opaque full-screen card stands in for
// it: the countdown to the reward and a close button.
class AdOverlay {
public:
    explicit AdOverlay(ImFont* font) : font_(font) {}
    // True when it drew.
    bool draw(Engine& engine, ImDrawList& list, glm::vec2 screen);

private:
    ImFont* font_;
};

}  // namespace engine
