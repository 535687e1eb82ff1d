#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {

// Where the stand-in video's parts sit on a screen of the given size (UI pixels, y down), shared
// by the drawing and the viewer that hit-tests the close button.
struct AdVideoLayout {
    glm::vec2 closeMin;
    glm::vec2 closeMax;
    float unit;  // text size of the title

    static AdVideoLayout of(glm::vec2 screen);
    bool onClose(glm::vec2 point) const;
    // "Reward in 3 s" while the video runs, then "Reward earned".
    static std::string countdown(double secondsLeft);
};

}  // namespace engine
