/*
 * Owns a Dear ImGui context whose background and foreground lists other code fills. init runs once
 * with a GL context current; then each frame goes beginFrame, drawing into the lists, build,
 * render. Only beginFrame makes this context current, and the later calls of the frame rely on
 * that.
 */
#include "engine/render/ImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>

#include <filesystem>

namespace engine {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Baked large so labels scaled up from a phone layout stay smooth; smaller ones filter down.
constexpr float kFontPixels = 40.0f;

}  // namespace

ImGuiLayer::~ImGuiLayer() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    // The backend keeps its state in the context, so it shuts down while that context is current
    // and before it is destroyed.
    if (backend_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

bool ImGuiLayer::init(std::string& error) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    std::error_code ec;
    if (std::filesystem::exists(kFontFile, ec)) font_ = io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels);
    if (!font_) font_ = io.Fonts->AddFontDefault();
    backend_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!backend_) error = "Dear ImGui's OpenGL 3 backend did not start";
    return backend_;
}

void ImGuiLayer::beginFrame(glm::vec2 uiSize, glm::vec2 framebufferSize, float seconds) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {uiSize.x, uiSize.y};
    // A UI 800 wide in a framebuffer 1600 wide gives scale 2. Both sides of uiSize must be
    // non-zero.
    io.DisplayFramebufferScale = {framebufferSize.x / uiSize.x, framebufferSize.y / uiSize.y};
    // ImGui requires a positive time step, so a zero or negative one counts as a sixtieth of a
    // second.
    io.DeltaTime = seconds > 0.0f ? seconds : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
}

ImDrawList& ImGuiLayer::background() {
    return *ImGui::GetBackgroundDrawList();
}

ImDrawList& ImGuiLayer::foreground() {
    return *ImGui::GetForegroundDrawList();
}

void ImGuiLayer::build() {
    ImGui::Render();
}

void ImGuiLayer::render() {
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
