#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/UiEvents.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>

namespace engine {

class Input;

// Hands the pointers of the frame to the UI: each pointer (the mouse, every finger) works the
// control it went down on, so one finger can hold a pedal while another taps a button. Runs
// after Input has applied the frame's events; positions are the UI model's screen pixels. The
// session adds it, so a pointer a script gives headless takes the same way as the window's mouse.
class PointerRouter final : public EngineSystem {
public:
    PointerRouter(Engine& engine, Input& input);

    void beginFrame() override;

private:
    struct Tracked {
        std::unique_ptr<UiEvents> ui;
        glm::vec2 position{0.0f};
        bool held = false;
    };

    Engine& engine_;
    Input& input_;
    std::map<int, Tracked> pointers_;
};

}  // namespace engine
