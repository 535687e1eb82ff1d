/*
 * Ends each engine frame on the screen. Requests for screenshots queue up in pending_ until
 * endGui() has drawn a frame; that frame is then written to every queued path and the results
 * replace those of the previous saving frame.
 */
#include "app/window/WindowPresenter.h"

#include "app/window/PngFile.h"
#include "app/window/Screenshot.h"
#include "app/window/Window.h"
#include "engine/ui/ScreenModel.h"

namespace window {

WindowPresenter::WindowPresenter(engine::Engine& engine, Window& window, FrameRenderer& renderer)
    : engine_(engine), window_(window), renderer_(renderer) {}

void WindowPresenter::requestScreenshot(std::filesystem::path path) {
    pending_.push_back(std::move(path));
}

std::optional<std::string> WindowPresenter::screenshotOutcome(const std::filesystem::path& path) const {
    for (const auto& [saved, outcome] : lastSaved_)
        if (saved == path) return outcome;
    return std::nullopt;
}

void WindowPresenter::beginFrame() {
    // Set as the frame begins, so a resized window is taken up by the next frame.
    if (auto* screen = engine_.service<engine::ScreenModel>())
        screen->setSize(glm::vec2(window_.drawableSize()));
}

void WindowPresenter::endGui() {
    const glm::ivec2 size = window_.drawableSize();
    renderer_.drawFrame(engine_, size.x, size.y);
    // Has to come between drawing and swapping: after a swap the contents of the back buffer are
    // undefined.
    if (!pending_.empty()) saveScreenshots(size.x, size.y);
    window_.swap();
    pacer_.wait();
}

void WindowPresenter::saveScreenshots(int width, int height) {
    // One capture serves all the paths, so shots asked for together show the same frame.
    const Image image = Screenshot::capture(width, height);
    lastSaved_.clear();
    for (const std::filesystem::path& path : pending_) {
        std::string error;
        if (PngFile::write(path, image, error)) {
            ++saved_;
            engine_.log().info("screenshot saved to {}", path.string());
        } else {
            ++failed_;
            engine_.log().warn("screenshot not saved: {}", error);
        }
        lastSaved_.emplace_back(path, error);
    }
    pending_.clear();
}

}  // namespace window
