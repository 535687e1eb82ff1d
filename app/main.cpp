// The game. Headless (--headless) it plays scenario scripts or the first scene with a fixed frame
// time; the window build opens a window when one can be had.
#include "app/autopilot/PlayThrough.h"
#include "app/autopilot/Soak.h"
#include "app/autopilot/WorldHash.h"
#include "app/runner/GameSession.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/ScenarioScript.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PersistentStore.h"
#include "game/gameplay/Gameplay_Script_Handler.h"
#include "game/state/GameConstants.h"
#include "game/state/Keys.h"
#include "game/state/Names.h"

#if PORTSIDE_WINDOW_BUILD
#include "app/window/WindowGame.h"
#endif

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A level picked on the command line, as the menus will pick it: the mode and the level number.
struct LevelChoice {
    // 0 or 1; parseLevel refuses anything else.
    std::int32_t mode = 0;
    std::int32_t number = 1;
};

#if PORTSIDE_WINDOW_BUILD
// A constant rather than only a macro, so main can test it in ordinary conditions that compile in
// both builds.
constexpr bool kWindowBuild = true;
#else
constexpr bool kWindowBuild = false;
#endif

// Headless without a script: ten seconds of the first scene. A screenshot with no frame count
// is taken after one second.
constexpr int kHeadlessFrames = 600;
constexpr int kScreenshotFrames = 60;
// The largest --width or --height accepted, in either direction.
constexpr int kMaxWindowSide = 16384;

// The command line as parsed, before options are checked against each other in main. An empty
// string or optional means the option was not given.
struct Arguments {
    bool headless = false;
    bool events = false;
    bool help = false;
    // --has-window: main answers by exit code alone, 0 when the window front end is compiled in
    // and 1 when not.
    bool hasWindow = false;
    bool keys = false;
    // --window: keeps a script or the autopilot from implying headless.
    bool scriptInWindow = false;
    std::string script;
    std::optional<std::string> level;  // MODE:N as given; checked once the options are read
    // "all" or MODE:N as given
    std::optional<std::string> autoplay;
    bool autoplayTrace = false;
    bool autoplayHash = false;
    double soakSeconds = 0.0;  // --soak: simulated seconds of autopilot play; 0 when not asked
    runner::SessionOptions session;
    int frames = -1;  // as given; -1 when not
    // Needed because frameTime has a value either way: the window uses it only when it was asked
    // for, and otherwise runs on the real clock.
    bool frameTimeGiven = false;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string screenshot;
};

// Goes to standard error after a bad command line and to standard output for --help, where the
// script help follows it.
const char* kUsage =
    "usage: portside [--headless] [--script FILE|-] [--window] [--events] [--data-dir DIR] [--content DIR]\n"
    "                [--seed N] [--frame-time SECONDS] [--frames N] [--width N] [--height N]\n"
    "                [--fullscreen] [--screenshot FILE] [--keys] [--level MODE:N]\n"
    "                [--autoplay all|MODE:N] [--autoplay-trace] [--autoplay-hash] [--soak SECONDS]\n"
    "                [--help]\n"
    "  --headless         run without a window, with a fixed frame time\n"
    "  --script FILE|-    play a scenario script (- reads standard input); implies --headless\n"
    "                     unless --window is given\n"
    "  --window           play the script (or the autopilot) in the window, in real time\n"
    "  --events           print every analytics event, log line, scene load, opened address,\n"
    "                     vibration and ad request as one JSON object a line\n"
    "  --data-dir DIR     where the store and analytics live (default: $XDG_DATA_HOME/portside,\n"
    "                     else ~/.local/share/portside)\n"
    "  --content DIR      the content folder (default: the project's content/)\n"
    "  --seed N           random seed (default 1)\n"
    "  --frame-time S     seconds of game time per frame (headless default 1/60); in the window\n"
    "                     every frame takes S however long it was drawn, instead of the real clock\n"
    "  --frames N         without a script: frames to run (headless default 600; the window runs\n"
    "                     until it is closed)\n"
    "  --width N, --height N  the window's size (default 1280 x 720); F11 toggles fullscreen\n"
    "  --fullscreen       start fullscreen\n"
    "  --screenshot FILE  save the last frame as a PNG (after --frames, default 60, or the script)\n"
    "                     and end; F12 saves one in the data folder at any time\n"
    "  --keys             print the key and gamepad bindings in force and end\n"
    "  --level MODE:N     start the gameplay scene \"Level1\" at level N (1 to 11) of mode MODE\n"
    "                     (0 or 1), with or without a script\n"
    "  --autoplay MODE:N  the autopilot plays level N of mode MODE through the player's controls and\n"
    "                     prints its row: mode, level, vehicles, result, time used, countdown, frames;\n"
    "                     exit 0 only when it completed\n"
    "  --autoplay all     from an empty store (give a fresh --data-dir), through the menus, every\n"
    "                     level of both modes in order, a row each; exit 0 only when all completed.\n"
    "                     With --window either is a demo played in real time\n"
    "  --autoplay-trace   with --autoplay: a line a second on standard error of where the\n"
    "                     autopilot is, what it aims at and what it does when stuck\n"
    "  --autoplay-hash    with --autoplay: after the table, the hash of every body's position and\n"
    "                     rotation chained over every frame (the same run gives the same hash)\n"
    "  --soak SECONDS     the autopilot plays every level in turn, headless, for that much game\n"
    "                     time; exit 0 when all completed and the peak memory at the end is within\n"
    "                     5% of that after the first level\n";

// Fills args from left to right, so a repeated option keeps its last value. On false, error holds
// the message and args may be half filled. Rules that involve several options wait until the loop
// is done, because options may come in any order.
bool parseArguments(int argc, char** argv, Arguments& args, std::string& error) {
    // The default is fixed when the program is built; --content replaces it.
    args.session.contentRoot = PORTSIDE_SOURCE_DIR "/content";
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. The text is not looked at here, which lets "-" through as the
        // script name.
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless")
            args.headless = true;
        else if (a == "--events")
            args.events = true;
        else if (a == "--help" || a == "-h")
            args.help = true;
        else if (a == "--has-window")
            args.hasWindow = true;
        else if (a == "--keys")
            args.keys = true;
        else if (a == "--window")
            args.scriptInWindow = true;
        else if (a == "--fullscreen")
            args.fullscreen = true;
        else if (a == "--screenshot") {
            const char* v = value(a);
            if (!v) return false;
            args.screenshot = v;
        } else if (a == "--script") {
            const char* v = value(a);
            if (!v) return false;
            args.script = v;
            // Makes the session register the ScriptProbe component type, which it otherwise leaves
            // out.
            args.session.scriptProbe = true;
        } else if (a == "--level") {
            const char* v = value(a);
            if (!v) return false;
            args.level = v;
        } else if (a == "--autoplay") {
            const char* v = value(a);
            if (!v) return false;
            args.autoplay = v;
        } else if (a == "--data-dir") {
            const char* v = value(a);
            if (!v) return false;
            args.session.dataDir = v;
        } else if (a == "--content") {
            const char* v = value(a);
            if (!v) return false;
            args.session.contentRoot = v;
        } else if (a == "--seed" || a == "--frames" || a == "--width" || a == "--height") {
            const char* v = value(a);
            if (!v) return false;
            long long n = 0;
            const std::string_view s(v);
            // from_chars stops at the first character it cannot use, so the end pointer is
            // compared as well: "12x" parses as 12 but is refused. Empty text and numbers too
            // large for long long come back as an error code.
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
            const bool side = a == "--width" || a == "--height";
            // A window side must be at least 1, while a seed or a frame count may be 0.
            const long long least = side ? 1 : 0;
            // The limit depends on the option. For --frames it is also held to what an int can
            // store, which keeps the narrowing cast below from changing the number.
            const long long most = side              ? kMaxWindowSide
                                   : a == "--frames" ? std::min<long long>(runner::ScenarioScript::kMaxFrames,
                                                                           std::numeric_limits<int>::max())
                                                     : std::numeric_limits<long long>::max();
            if (ec != std::errc() || p != s.data() + s.size() || n < least || n > most) {
                error = std::string(a) + " takes a whole number from " + std::to_string(least) + " to " +
                        std::to_string(most) + ", not '" + std::string(s) + "'";
                return false;
            }
            if (a == "--seed")
                args.session.seed = static_cast<std::uint64_t>(n);
            else if (a == "--frames")
                args.frames = static_cast<int>(n);
            else if (a == "--width")
                args.width = static_cast<int>(n);
            else
                args.height = static_cast<int>(n);
        } else if (a == "--autoplay-trace") {
            args.autoplayTrace = true;
        } else if (a == "--autoplay-hash") {
            args.autoplayHash = true;
        } else if (a == "--soak") {
            const char* v = value(a);
            if (!v) return false;
            double t = 0;
            const std::string_view s(v);
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), t);
            // Written as !(t > 0.0) so that a NaN, which from_chars accepts as text, is refused
            // too; infinity falls to the upper limit.
            if (ec != std::errc() || p != s.data() + s.size() || !(t > 0.0) || t > 1e6) {
                error = "--soak takes game seconds above 0 and up to 1000000, not '" + std::string(s) + "'";
                return false;
            }
            args.soakSeconds = t;
            // A soak has no window form, so it sets headless itself; together with --window alone
            // it is refused below.
            args.headless = true;
        } else if (a == "--frame-time") {
            const char* v = value(a);
            if (!v) return false;
            double t = 0;
            const std::string_view s(v);
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), t);
            // The same test as for --soak, with 1 second as the largest step: 0.02 is taken, 0 and
            // 1.5 are not.
            if (ec != std::errc() || p != s.data() + s.size() || !(t > 0.0) || t > 1.0) {
                error = "--frame-time takes seconds in (0, 1], not '" + std::string(s) + "'";
                return false;
            }
            args.session.frameTime = t;
            args.frameTimeGiven = true;
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return false;
        }
    }
    // Must come after the loop: --window may stand after --script or --autoplay on the command
    // line.
    if ((!args.script.empty() || args.autoplay) && !args.scriptInWindow) args.headless = true;
    if (args.scriptInWindow && args.script.empty() && !args.autoplay) {
        error = "--window plays a script or the autopilot: give --script FILE or --autoplay";
        return false;
    }
    // Relies on headless being settled above, so it also catches a screenshot asked for together
    // with a script that has no --window.
    if (!args.screenshot.empty() && args.headless) {
        error = "--screenshot needs the window; it cannot be taken headless";
        return false;
    }
    return true;
}

// The highest level number the gameplay controller starts.
constexpr std::int32_t kHighestLevel = 11;
// The scene that --level and --autoplay MODE:N start in, in place of the first one in the build
// list.
constexpr const char* kGameplayScene = SceneNames::kLevel1;

// True only when the whole text is one number that fits. out can change even on false: "12x"
// leaves 12 in it, so callers must look at the result first.
bool wholeNumber(std::string_view s, std::int32_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Reads MODE:N, split at the first colon. "1:4" gives mode 1, level 4; "4", "2:1", "0:12" and
// "1:2:3" give nothing, the last because "2:3" is not a whole number.
std::optional<LevelChoice> parseLevel(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    LevelChoice choice;
    if (!wholeNumber(text.substr(0, colon), choice.mode) ||
        !wholeNumber(text.substr(colon + 1), choice.number))
        return std::nullopt;
    if (choice.mode != 0 && choice.mode != 1) return std::nullopt;
    if (choice.number < 1 || choice.number > kHighestLevel) return std::nullopt;
    return choice;
}

// The chosen level goes where the menus put it: the mode in GameConstants and the level number
// in the store, before the gameplay scene is loaded.
void prepareLevel(runner::GameSession& session, const LevelChoice& choice) {
    GameConstants::ModeId = choice.mode;
    session.store().setInt(Keys::kSelectedLevel, choice.number);
}

// False with a message when the gameplay scene did not start that level.
bool checkLevel(const LevelChoice& choice, std::string& error) {
    const std::string which =
        "level " + std::to_string(choice.number) + " of mode " + std::to_string(choice.mode);
    // The handler belongs to the loaded scene, so this is meaningful only after the session has
    // started. Without a handler the list is empty and the check fails.
    const Gameplay_Script_Handler* gameplay = Gameplay_Script_Handler::instance.get();
    const auto& levels = gameplay ? gameplay->totalLevels : std::vector<engine::Ref<engine::SceneObject>>{};
    const auto number = static_cast<std::size_t>(choice.number);
    // The list is indexed by the level number itself, with no shift by one, so level 11 needs at
    // least 12 entries. An active object in that slot is what counts as the level having started.
    if (number >= levels.size() || !levels[number] || !levels[number]->activeInHierarchy()) {
        error = std::string("--level: ") + kGameplayScene + " did not start " + which;
        return false;
    }
    return true;
}

// Reads the whole script into text, from standard input up to its end when the path is "-". False,
// with a message, when the file cannot be opened.
bool readScript(const std::string& path, std::string& text, std::string& error) {
    if (path == "-") {
        std::ostringstream all;
        all << std::cin.rdbuf();
        text = all.str();
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// The autopilot's run: one level the session started at, or everything from the first scene.
int autoplayRun(runner::GameSession& session, autopilot::PlayThrough& play,
                const std::optional<LevelChoice>& level, std::ostream& out) {
    autopilot::LevelResult::printHeader(out);
    if (!level) {
        // The walk expects a new player's screens: the consent, level 1 first in each list.
        if (session.store().hasKey(Keys::kConsentAccepted))
            std::cerr << "portside: --autoplay all: the data folder already holds a player's progress; "
                         "the run is meant for an empty one (a new --data-dir)\n";
        // No level means the whole walk through the menus. The result becomes the exit code: 0
        // when completed, 1 when not.
        return play.playAll() ? 0 : 1;
    }
    return play.playLevel(level->mode, level->number).completed ? 0 : 1;
}

// --autoplay and the options that go with it.
struct AutoplayOptions {
    // When set, the session must already have been started at this level.
    std::optional<LevelChoice> level;  // none: all
    bool trace = false;
    bool hash = false;
};

// Plays with the options applied and returns the exit code. The trace, the stop condition and the
// frame hook are set before the run begins, as the run does not return until play is over.
// Headless callers pass no stop; the window passes its test for having been closed.
int autoplay(runner::GameSession& session, const AutoplayOptions& options, std::ostream& out,
             std::function<bool()> stop = {}) {
    autopilot::PlayThrough play(session, out);
    if (options.trace) play.traceTo(&std::cerr);
    play.stopWhen(std::move(stop));
    autopilot::WorldHash hash;
    // The hook holds a reference to the local hash, so it must not be called after this function
    // returns.
    if (options.hash) play.onFrame([&] { hash.add(session.engine().scene()); });
    const int code = autoplayRun(session, play, options.level, out);
    if (options.hash) {
        // The line takes 30 bytes with its terminator: 12 of label, 16 hex digits padded with
        // zeros, and the newline.
        char line[64];
        std::snprintf(line, sizeof line, "world hash: %016llx\n",
                      static_cast<unsigned long long>(hash.value()));
        out << line;
    }
    return code;
}

}  // namespace

// Settles the command line first, then tries the window, and otherwise makes a session and plays
// headless. Exit code 2 stands for a bad command line or a start that failed, and 1 for autopilot
// play that did not succeed; a script or the window returns a code of its own.
int main(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (!parseArguments(argc, argv, args, error)) {
        std::cerr << "portside: " << error << "\n" << kUsage;
        return 2;
    }
    if (args.help) {
        std::cout << kUsage << "\n" << runner::ScenarioScript::help();
        return 0;
    }
    // Filled by --level or by --autoplay MODE:N, which exclude each other; from here on both start
    // the session in the same way.
    std::optional<LevelChoice> level;
    if (args.level) {
        level = parseLevel(*args.level);
        if (!level) {
            std::cerr << "portside: --level takes MODE:N, a mode of 0 or 1 and a level from 1 to "
                      << kHighestLevel << ", not '" << *args.level << "'\n";
            return 2;
        }
    }
    bool autoplayAll = false;
    // A soak picks its own levels, so anything else that would choose what to play is refused.
    if (args.soakSeconds > 0.0 && (args.autoplay || !args.script.empty() || level)) {
        std::cerr << "portside: --soak plays on its own: not with --autoplay, --script or --level\n";
        return 2;
    }
    if (args.autoplay) {
        if (!args.script.empty() || level) {
            std::cerr << "portside: --autoplay plays on its own: not with --script or --level\n";
            return 2;
        }
        // For "all" the level stays empty, which the autoplay code reads as playing everything
        // from the first scene.
        autoplayAll = *args.autoplay == "all";
        if (!autoplayAll) level = parseLevel(*args.autoplay);
        if (!autoplayAll && !level) {
            std::cerr << "portside: --autoplay takes all or MODE:N, a mode of 0 or 1 and a level from 1 to "
                      << kHighestLevel << ", not '" << *args.autoplay << "'\n";
            return 2;
        }
    }
    // Answered before a session exists, so asking does not touch the data folder.
    if (args.hasWindow) return kWindowBuild ? 0 : 1;
    if (level) args.session.startScene = kGameplayScene;
    // Refused rather than falling back to headless, since neither option can do its work without
    // the window front end.
    if ((args.keys || !args.screenshot.empty()) && !kWindowBuild) {
        std::cerr << "portside: " << (args.keys ? "--keys" : "--screenshot") << " needs the window build\n";
        return 2;
    }

    // Read and parsed before the window or the session is made, so a mistake in the script is
    // reported as file:line before the game starts.
    std::optional<runner::ScenarioScript> script;
    if (!args.script.empty()) {
        std::string text;
        if (!readScript(args.script, text, error)) {
            std::cerr << "portside: " << error << "\n";
            return 2;
        }
        runner::ParseError parseError;
        script = runner::ScenarioScript::parse(text, parseError);
        if (!script) {
            std::cerr << args.script << ":" << parseError.line << ": " << parseError.message << "\n";
            return 2;
        }
    }

#if PORTSIDE_WINDOW_BUILD
    if (args.keys) return window::WindowGame::printKeys(args.session, std::cout, std::cerr);
    if (!args.headless) {
        window::WindowGame::Run run;
        // A frame time of 0.0 tells the window to follow the real clock.
        run.window = {args.width,      args.height, args.fullscreen,
                      args.screenshot, args.frames, args.frameTimeGiven ? args.session.frameTime : 0.0};
        // Without a count the window would run until closed and have no last frame to save.
        if (!args.screenshot.empty() && args.frames < 0) run.window.frames = kScreenshotFrames;
        run.session = args.session;
        // Points into the local script above, which stays alive until main returns and so outlasts
        // the window's run.
        run.script = script ? &*script : nullptr;
        run.events = args.events;
        if (args.autoplay) {
            // The options are copied into the callback, and closed is handed on as the stop
            // condition, so closing the window can end the autopilot's run.
            run.play = [options = AutoplayOptions{level, args.autoplayTrace, args.autoplayHash}](
                           runner::GameSession& session, const std::function<bool()>& closed) {
                return autoplay(session, options, std::cout, closed);
            };
        }
        if (level) {
            // Runs before the session starts, because the gameplay scene needs the mode and level
            // in place when it loads; the check can only come afterwards.
            run.beforeStart = [choice = *level](runner::GameSession& session) {
                prepareLevel(session, choice);
            };
            run.afterStart = [choice = *level](runner::GameSession&, std::string& why) {
                return checkLevel(choice, why);
            };
        }
        const int code = window::WindowGame(run, std::cout, std::cerr).run();
        // Only a missing display leads on to the headless run below; any other result is final.
        if (code != window::WindowGame::kNoDisplay) return code;
        // A screenshot, or play asked for in the window, cannot be replaced by a headless run.
        if (!args.screenshot.empty() || args.scriptInWindow) return 2;
        std::cerr << "portside: running headless\n";
    }
#else
    if (!args.headless) std::cerr << "portside: no window front end in this build; running headless\n";
#endif

    std::unique_ptr<runner::GameSession> made;
    try {
        made = std::make_unique<runner::GameSession>(args.session);
    } catch (const std::exception& e) {
        // No data folder could be found or made.
        std::cerr << "portside: " << e.what() << "\n";
        return 2;
    }
    runner::GameSession& session = *made;
    if (args.events) {
        // Game text may hold bytes that are not UTF-8; they are replaced rather than end the stream.
        session.onEvent([](const nlohmann::json& e) {
            // An indent of -1 keeps each object on one line, and endl flushes it so that a program
            // reading the output sees it at once.
            std::cout << e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        });
    }
    // The same order as in the window: choose the level, start, then check. The event listener is
    // attached earlier still, because the session drops its stored events once start is over.
    if (level) prepareLevel(session, *level);
    if (!session.start(error) || (level && !checkLevel(*level, error))) {
        std::cerr << "portside: " << error << "\n";
        return 2;
    }
    // The session has already loaded its first scene here; the soak then loads the gameplay scene
    // itself for each level.
    if (args.soakSeconds > 0.0)
        return autopilot::Soak(session, std::cout).run(args.soakSeconds).passed() ? 0 : 1;
    if (args.autoplay) return autoplay(session, {level, args.autoplayTrace, args.autoplayHash}, std::cout);
    if (!script) {
        // --frames 0 is a valid request and runs none; only a missing count, kept as -1, gives the
        // default.
        const int frames = args.frames < 0 ? kHeadlessFrames : args.frames;
        for (int i = 0; i < frames; ++i) session.frame();
        return 0;
    }
    runner::ScenarioRunner scenario(session, std::cout, std::cerr);
    return scenario.run(*script);
}
