/*
 * Closes each engine frame by drawing it, saving it if asked, and showing it. The screen size is
 * set in beginFrame() and read afresh in endGui(), so a resize is picked up by the next frame.
 */
#include "app/window/WindowPresenter.h"

#include "app/window/PngFile.h"
#include "app/window/Screenshot.h"
#include "app/window/Window.h"
#include "engine/ui/ScreenModel.h"

namespace window {

WindowPresenter::WindowPresenter(engine::Engine& engine, Window& window, FrameRenderer& renderer)
    : engine_(engine), window_(window), renderer_(renderer) {}

void WindowPresenter::requestScreenshot(std::filesystem::path path) { pending_ = std::move(path); }

void WindowPresenter::beginFrame() {
    if (auto* screen = engine_.service<engine::ScreenModel>()) screen->setSize(glm::vec2(window_.drawableSize()));
}

void WindowPresenter::endGui() {
    const glm::ivec2 size = window_.drawableSize();
    renderer_.drawFrame(engine_, size.x, size.y);
    // Captured before the swap, because the back buffer's contents are undefined after it.
    if (pending_) saveScreenshot(size.x, size.y);
    window_.swap();
    pacer_.wait();
}

void WindowPresenter::saveScreenshot(int width, int height) {
    const std::filesystem::path path = *pending_;
    // Cleared before the write, so a failed save is counted once and not repeated every frame.
    pending_.reset();
    std::string error;
    if (PngFile::write(path, Screenshot::capture(width, height), error)) {
        ++saved_;
        engine_.log().info("screenshot saved to {}", path.string());
    } else {
        ++failed_;
        engine_.log().warn("screenshot not saved: {}", error);
    }
}

}  // namespace window
