#pragma once

#include <glm/glm.hpp>

#include <string_view>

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

    // A script's key (a keyboard key by name) or mouse button (at screen pixels, y down), given
    // as the player gives them: a source that can make them its own events, to be read by the
    // next poll like any other, does so and says true. False: the script feeds the mapper.
    virtual bool giveKey(std::string_view /*name*/, bool /*down*/) { return false; }
    virtual bool givePointer(glm::vec2 /*screen*/, bool /*down*/) { return false; }
};

}  // namespace runner
