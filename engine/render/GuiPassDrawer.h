#pragma once

#include "engine/ui/GuiCommand.h"

#include <imgui.h>

#include <vector>

namespace engine {

class UiPictures;

// Draws the GUI pass's recorded commands (the radar and other immediate-mode drawing) as they
// were recorded: pictures by name in their scale mode, labels, tints, each turned by its matrix
// and cut by its clip rectangle.
class GuiPassDrawer {
public:
    GuiPassDrawer(UiPictures& pictures, ImFont* font, float labelSize)
        : pictures_(pictures), font_(font), labelSize_(labelSize) {}

    void draw(const std::vector<GuiCommand>& commands, ImDrawList& list);

private:
    void drawPicture(const GuiCommand& command, ImDrawList& list);
    static void transform(ImDrawList& list, int firstVertex, const glm::mat3& matrix);

    UiPictures& pictures_;
    ImFont* font_;
    float labelSize_;
};

}  // namespace engine
