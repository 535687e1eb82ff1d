#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/UiEvents.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>

namespace engine {
class Input;
}

namespace window {

// Hands the pointers of the frame to the UI: each pointer (the mouse, every finger) works the
// control it went down on, so one finger can hold a pedal while another taps a button. Runs
// after Input has applied the frame's events; positions are the UI model's screen pixels.
class PointerRouter final : public engine::EngineSystem {
public:
    PointerRouter(engine::Engine& engine, engine::Input& input);

    void beginFrame() override;

private:
    struct Tracked {
        std::unique_ptr<engine::UiEvents> ui;
        glm::vec2 position{0.0f};
        bool held = false;
    };

    engine::Engine& engine_;
    engine::Input& input_;
    std::map<int, Tracked> pointers_;
};

}  // namespace window
