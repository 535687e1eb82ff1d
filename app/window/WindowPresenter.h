#pragma once

#include "app/window/FramePacer.h"
#include "app/window/FrameRenderer.h"
#include "engine/core/Engine.h"

#include <filesystem>
#include <optional>
#include <string>

namespace window {

class Window;

// The window's part of the frame: keeps the UI model's screen at the drawable size, draws the
// scene and the GUI pass once the pass has ended, saves a screenshot when one is asked for, and
// presents the frame.
class WindowPresenter final : public engine::EngineSystem {
public:
    WindowPresenter(engine::Engine& engine, Window& window, FrameRenderer& renderer);

    // The next drawn frame is saved as a PNG to that path.
    void requestScreenshot(std::filesystem::path path);
    bool screenshotPending() const { return pending_.has_value(); }
    int screenshotsSaved() const { return saved_; }
    int screenshotsFailed() const { return failed_; }

    void beginFrame() override;
    void endGui() override;

private:
    void saveScreenshot(int width, int height);

    engine::Engine& engine_;
    Window& window_;
    FrameRenderer& renderer_;
    FramePacer pacer_;
    std::optional<std::filesystem::path> pending_;
    int saved_ = 0;
    int failed_ = 0;
};

}  // namespace window
