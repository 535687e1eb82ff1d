#pragma once

#include <imgui.h>

#include <glm/glm.hpp>

#include <string>

namespace engine {

// Our own Dear ImGui context, used only to draw: no windows and no input (the UI model's own
// events handle pointers). Its font is DejaVu Sans where the system has it, else ImGui's own.
class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool init(std::string& error);
    ImFont* font() const { return font_; }

    // `uiSize`: the UI's screen in its own pixels; the framebuffer may hold more of them.
    void beginFrame(glm::vec2 uiSize, glm::vec2 framebufferSize, float seconds);
    ImDrawList& background();
    ImDrawList& foreground();
    // Ends the frame's lists (processor work only), then draws them into the bound framebuffer.
    void build();
    void render();

private:
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    bool backend_ = false;
};

}  // namespace engine
