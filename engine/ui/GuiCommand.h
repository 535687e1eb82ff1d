#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

// One drawing call of a GUI pass, as the window build renders it and tests read it. Rectangles
// are in screen pixels (top-left origin, y down) with the group offsets applied; the matrix then
// maps them to the screen (rotations about pivots), and the clip is in screen pixels too.
struct GuiCommand {
    enum class Kind { Texture, Label };
    enum class ScaleMode { StretchToFill, ScaleToFit, ScaleAndCrop };

    Kind kind = Kind::Texture;
    Rect rect;
    Rect clip;
    std::string texture;  // Texture: the picture's name
    std::string text;     // Label
    ScaleMode scaleMode = ScaleMode::StretchToFill;
    Color color;
    glm::mat3 matrix{1.0f};
    float rotation = 0.0f;  // degrees turned so far in this pass, clockwise on screen
};

}  // namespace engine
