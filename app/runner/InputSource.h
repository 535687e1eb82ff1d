#pragma once

namespace engine {
class InputMapper;
}

namespace runner {

// Where raw input comes from between frames: the window's event queue. Headless runs have none;
// their scripts feed the mapper themselves.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Hands everything that arrived since the last call to the mapper; runs before each frame.
    virtual void poll(engine::InputMapper& input) = 0;
};

}  // namespace runner
