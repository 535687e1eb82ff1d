#pragma once

#include "app/window/FramePacer.h"
#include "app/window/FrameRenderer.h"
#include "engine/core/Engine.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace window {

class Window;

// The window's part of the frame: keeps the UI model's screen at the drawable size, draws the
// scene and the GUI pass once the pass has ended, saves a screenshot when one is asked for, and
// presents the frame.
class WindowPresenter final : public engine::EngineSystem {
public:
    WindowPresenter(engine::Engine& engine, Window& window, FrameRenderer& renderer);

    // The next drawn frame is saved as a PNG to that path; every shot asked for before it is drawn is saved.
    void requestScreenshot(std::filesystem::path path);
    bool screenshotPending() const { return !pending_.empty(); }
    int screenshotsSaved() const { return saved_; }
    int screenshotsFailed() const { return failed_; }
    // What became of a shot at this path in the last frame that saved any: nothing, "" when saved, else why
    // not.
    std::optional<std::string> screenshotOutcome(const std::filesystem::path& path) const;

    void beginFrame() override;
    void endGui() override;

private:
    void saveScreenshots(int width, int height);

    engine::Engine& engine_;
    Window& window_;
    FrameRenderer& renderer_;
    FramePacer pacer_;
    std::vector<std::filesystem::path> pending_;
    std::vector<std::pair<std::filesystem::path, std::string>> lastSaved_;  // each with why it failed, or ""
    int saved_ = 0;
    int failed_ = 0;
};

}  // namespace window
