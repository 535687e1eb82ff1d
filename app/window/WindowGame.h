#pragma once

#include "app/runner/GameSession.h"
#include "app/window/FrameRenderer.h"
#include "app/window/KeyBindings.h"
#include "app/window/Window.h"
#include "app/window/WindowOptions.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

namespace runner {
class ScenarioScript;
}

namespace window {

class SdlAudioBackend;
class SdlEventPump;
class WindowPresenter;

// The game in a window: opens it, hands the session the window's backends (real clock, SDL sound,
// the event queue as input, the browser, gamepad rumble, the desktop ad viewer) and runs the same
// engine frame as headless until the window closes, the frames run out or the script ends.
class WindowGame {
public:
    struct Run {
        WindowOptions window;
        runner::SessionOptions session;
        const runner::ScenarioScript* script = nullptr;  // played in the window, in real time
        bool events = false;
        // Runs once the first scene is loaded (--level); false with a message ends the program.
        std::function<void(runner::GameSession&)> beforeStart;  // the session made, no scene loaded yet
        std::function<bool(runner::GameSession&, std::string&)> afterStart;
        // Plays the session in place of the frame loop (the autopilot's demo), frame by frame in
        // real time; `closed` says the window was closed. Its result is the exit code.
        std::function<int(runner::GameSession&, const std::function<bool()>& closed)> play;
    };
    // run() when no window could be opened; the caller may play headless instead.
    static constexpr int kNoDisplay = -1;

    WindowGame(Run run, std::ostream& out, std::ostream& err);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // The program's exit code, or kNoDisplay.
    int run();

    // --keys: the bindings in force for this content and data folder, and what was wrong with
    // the player's overrides. Needs no display.
    static int printKeys(const runner::SessionOptions& session, std::ostream& out, std::ostream& err);
    // The content's bindings file, else the project's own.
    static std::filesystem::path bindingsFile(const std::filesystem::path& contentRoot);

private:
    bool loadBindings(const std::filesystem::path& dataFolder, std::string& error);
    runner::SessionBackends makeBackends();
    void addSystems();
    void prepareSounds();
    int play();
    int finish();

    Run run_;
    std::ostream& out_;
    std::ostream& err_;
    Window window_;
    FrameRenderer renderer_;
    KeyBindings bindings_;
    std::shared_ptr<SdlEventPump> pump_;
    std::shared_ptr<SdlAudioBackend> audio_;
    std::unique_ptr<WindowPresenter> presenter_;
    std::vector<std::unique_ptr<engine::EngineSystem>> systems_;
    std::unique_ptr<runner::GameSession> session_;  // last: it goes first, while its systems live
};

}  // namespace window
