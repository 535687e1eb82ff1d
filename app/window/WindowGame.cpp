/*
 * Builds a windowed session and drives it to an exit code. run() opens the window, starts the
 * renderer, loads the bindings, then makes the event pump, the sound and the session, each step
 * relying on earlier ones. play() adds the systems, starts the session and hands the frames to a
 * script, a play callback or its own loop. finish() then settles the screenshot that was asked
 * for, if there is one.
 */
#include "app/window/WindowGame.h"

#include "app/runner/ScenarioRunner.h"
#include "app/window/DesktopAdViewer.h"
#include "app/window/PlayerControls.h"
#include "app/window/Screenshot.h"
#include "app/window/SdlAudioBackend.h"
#include "app/window/SdlEventPump.h"
#include "app/window/StoreNotice.h"
#include "app/window/WindowPresenter.h"
#include "engine/content/AssetLibrary.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/input/Input.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/store/DataFolder.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <ostream>

namespace window {

namespace {

// Mesa's rasterisers that draw on the processor.
bool softwareRenderer(const std::string& name) {
    // Searches the whole string because the driver may put more text around the name, such as a
    // version in brackets after llvmpipe.
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("swrast") != std::string::npos;
}

// A real network answers after a moment; so does the stand-in when the clock is the wall's.
constexpr double kAdLatencySeconds = 0.3;

// An empty dataDir is passed on as no choice at all, leaving the folder to prepare(). It can
// throw, so both callers call it inside a try block.
std::filesystem::path dataFolderOf(const runner::SessionOptions& options) {
    std::optional<std::filesystem::path> chosen;
    if (!options.dataDir.empty()) chosen = options.dataDir;
    return engine::DataFolder::prepare(chosen);
}

}  // namespace

WindowGame::WindowGame(Run run, std::ostream& out, std::ostream& err)
    : run_(std::move(run)), out_(out), err_(err) {}

// The engine was given references to systems_ and presenter_, so the session has to go before
// them.
WindowGame::~WindowGame() {
    // The session's scenes still talk to the sound and the systems on their way out.
    session_.reset();
}

// Falls back to the project's file only when the content has no such entry. A dangling link or an
// entry that cannot be examined still counts as the content's own, so loadBindings() reports the
// trouble instead of hiding it.
std::filesystem::path WindowGame::bindingsFile(const std::filesystem::path& contentRoot) {
    std::filesystem::path own = contentRoot / "input" / "bindings.json";
    std::error_code ignored;
    if (std::filesystem::symlink_status(own, ignored).type() != std::filesystem::file_type::not_found)
        return own;
    return std::filesystem::path(PORTSIDE_SOURCE_DIR) / "content" / "input" / "bindings.json";
}

// Loads the defaults first and the player's overrides on top of them. Problems in the overrides
// are printed and do not fail the call; it returns false only when the shipped bindings cannot be
// loaded.
bool WindowGame::loadBindings(const std::filesystem::path& dataFolder, std::string& error) {
    const std::filesystem::path file = bindingsFile(run_.session.contentRoot);
    const std::filesystem::path shipped =
        std::filesystem::path(PORTSIDE_SOURCE_DIR) / "content" / "input" / "bindings.json";
    if (!bindings_.loadDefaults(file, error)) {
        // The file that failed is already the shipped one, so there is nothing left to fall back
        // on.
        if (file == shipped) return false;
        err_ << "portside: " << error << "; the game's own bindings are used\n";
        if (!bindings_.loadDefaults(shipped, error)) return false;
    }
    std::vector<std::string> problems;
    bindings_.loadOverrides(dataFolder / "bindings.json", problems);
    for (const std::string& p : problems) err_ << "portside: " << p << "\n";
    return true;
}

// Makes a WindowGame but never opens its window, so that the bindings go through the same
// loadBindings() as in a real run. Returns 0, or 2 when the data folder or the bindings cannot be
// had.
int WindowGame::printKeys(const runner::SessionOptions& session, std::ostream& out, std::ostream& err) {
    Run run;
    run.session = session;
    WindowGame game(run, out, err);
    std::string error;
    std::filesystem::path folder;
    try {
        folder = dataFolderOf(session);
    } catch (const std::exception& e) {
        // No data folder could be found or made.
        err << "portside: " << e.what() << "\n";
        return 2;
    }
    if (!game.loadBindings(folder, error)) {
        err << "portside: " << error << "\n";
        return 2;
    }
    out << game.bindings_.describe();
    return 0;
}

// Needs pump_ to exist already, since the input and the rumble share it. The audio is left for
// run() to fill in, as that depends on whether the device opens.
runner::SessionBackends WindowGame::makeBackends() {
    runner::SessionBackends set;
    if (run_.window.fixedFrameTime > 0.0)
        set.clock = std::make_unique<engine::ManualClock>(run_.window.fixedFrameTime);
    else
        set.clock = std::make_unique<engine::SteadyClock>();
    set.input = pump_;
    auto ads = std::make_shared<engine::SimulatedAdNetwork>();
    // A fixed frame time makes a run repeatable; the network's answers then keep to its frames.
    if (run_.window.fixedFrameTime > 0.0)
        ads->usePacedClock();
    else
        ads->setLatency(kAdLatencySeconds);
    set.ads = ads;
    set.opener = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
    // Holds its own shared pointer to the pump, so the pump lives as long as this callback does.
    set.rumble = [pump = pump_] { pump->gamepads().rumble(); };
    return set;
}

// Runs once the session exists and before it starts. systems_ and presenter_ own the objects and
// the engine is handed references, so neither may be emptied while the session lives.
void WindowGame::addSystems() {
    engine::Engine& engine = session_->engine();
    engine::Input& input = *engine.service<engine::Input>();
    bindings_.setUpAxes(input);
    systems_.push_back(std::make_unique<PlayerControls>(engine, input, bindings_));
    systems_.push_back(std::make_unique<StoreNotice>(engine));
    if (engine::SimulatedAdNetwork* ads = session_->simulatedAds())
        systems_.push_back(std::make_unique<DesktopAdViewer>(engine, *ads));
    for (auto& s : systems_) engine.addSystem(*s, engine::SystemSlot::Controls);
    presenter_ = std::make_unique<WindowPresenter>(engine, window_, renderer_);
    engine.addSystem(*presenter_, engine::SystemSlot::Presenter);
    const std::filesystem::path folder = session_->dataFolder();
    // The path is worked out at each key press, not here, so that each shot asks for a fresh name.
    // The callback uses presenter_, which is why it is set after the presenter is made.
    pump_->onScreenshot([this, folder] { presenter_->requestScreenshot(Screenshot::freshName(folder)); });
}

void WindowGame::prepareSounds() {
    const auto* library = session_->engine().service<engine::AssetLibrary>();
    // audio_ is null when the sound device did not open; the silent backend needs no preparing.
    if (!audio_ || !library) return;
    for (const std::string& name : library->names<engine::AudioClip>())
        if (engine::AudioClipRef clip = library->audioClip(name)) audio_->prepare(*clip);
}

// Only a window that cannot be opened gives kNoDisplay; a failure in the later setup steps gives
// 2, so the caller can tell a missing display from a broken setup.
int WindowGame::run() {
    std::string error;
    if (!window_.open(run_.window, error)) {
        err_ << "portside: " << error << "\n";
        return kNoDisplay;
    }
    // Comes after open(), which leaves the GL context current.
    if (!renderer_.init(error)) {
        err_ << "portside: the renderer did not start: " << error << "\n";
        return 2;
    }
    try {
        if (!loadBindings(dataFolderOf(run_.session), error)) {
            err_ << "portside: " << error << "\n";
            return 2;
        }
        // Has to come before makeBackends(), which copies pump_ into the backends.
        pump_ = std::make_shared<SdlEventPump>(window_, bindings_);
        runner::SessionBackends backends = makeBackends();
        audio_ = std::make_shared<SdlAudioBackend>(run_.session.contentRoot);
        std::string soundError;
        if (audio_->open(soundError)) {
            backends.audio = audio_;
        } else {
            err_ << "portside: no sound (" << soundError << "); playing silently\n";
            // Cleared so that the later checks of audio_ skip the log and the preparing of clips.
            audio_.reset();
            backends.audio = runner::SessionBackends::headless(run_.session.frameTime).audio;
        }
        session_ = std::make_unique<runner::GameSession>(run_.session, std::move(backends));
        // The log belongs to the session's engine, so the sound can only be given it now.
        if (audio_) audio_->setLog(session_->engine().log());
    } catch (const std::exception& e) {
        // No data folder could be found or made.
        err_ << "portside: " << e.what() << "\n";
        return 2;
    }
    return play();
}

int WindowGame::play() {
    // One JSON object per line, flushed each time so that a reader of the stream sees events as
    // they happen.
    if (run_.events) session_->onEvent([this](const nlohmann::json& e) { out_ << e.dump() << std::endl; });
    auto& device = *session_->engine().service<engine::GraphicsDevice>();
    // A negative figure means the memory size is not known, and the device keeps the value it has.
    if (const int mb = renderer_.graphicsMemoryMB(); mb >= 0) device.setMemorySizeMB(mb);
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) device.setName(name);
    // On the processor every extra sample is paid in full (multisampling there costs more than the
    // rest of the frame): edges are smoothed by one pass over the finished picture instead.
    if (softwareRenderer(device.name())) device.setPostAntiAliasing(true);
    addSystems();
    std::string error;
    if (run_.beforeStart) run_.beforeStart(*session_);
    // afterStart is called only when start() succeeded; either of them leaves its message in
    // error.
    if (!session_->start(error) || (run_.afterStart && !run_.afterStart(*session_, error))) {
        err_ << "portside: " << error << "\n";
        return 2;
    }
    prepareSounds();
    // A script takes precedence over a play callback, and the plain loop runs when there is
    // neither. A non-zero code from either returns at once, without the screenshot step in
    // finish().
    if (run_.script) {
        runner::ScenarioRunner scenario(*session_, out_, err_);
        const int code = scenario.run(*run_.script);
        if (code != 0) return code;
    } else if (run_.play) {
        const int code = run_.play(*session_, [this] { return window_.closeRequested(); });
        if (code != 0) return code;
    } else {
        // With frames at 3 this runs n = 0, 1 and 2; with -1 it runs until the window is closed;
        // with 0 it draws nothing and finish() draws the frame for a screenshot.
        for (int n = 0; !window_.closeRequested() && (run_.window.frames < 0 || n < run_.window.frames);
             ++n) {
            const bool last = run_.window.frames >= 0 && n + 1 == run_.window.frames;
            // Asked for before the last frame, because the presenter saves pending shots while
            // that frame ends.
            if (last && !run_.window.screenshot.empty())
                presenter_->requestScreenshot(run_.window.screenshot);
            session_->frame();
        }
    }
    return finish();
}

// Returns 0 when no screenshot was asked for or it was saved, and 1 when it was not. If the loop's
// last frame already dealt with this path, no further frame is drawn.
int WindowGame::finish() {
    const std::filesystem::path& path = run_.window.screenshot;
    if (path.empty()) return 0;
    // After a script, or a window closed early: one more frame, and the shot is of it. Shots F12 took
    // meanwhile are the player's own and stand for nothing here.
    if (!presenter_->screenshotOutcome(path)) {
        presenter_->requestScreenshot(path);
        session_->frame();
    }
    const std::optional<std::string> outcome = presenter_->screenshotOutcome(path);
    // No value means no frame dealt with the path, an empty string means it was saved, and other
    // text is the reason it was not.
    if (!outcome || !outcome->empty()) {
        err_ << "portside: the screenshot was not saved to " << path.string() << ": "
             << (outcome ? *outcome : std::string("no frame was drawn")) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace window
