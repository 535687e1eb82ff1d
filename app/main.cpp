// The game. Headless (--headless) it plays scenario scripts or the first scene with a fixed frame
// time; the window build opens a window when one can be had.
#include "app/runner/GameSession.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/ScenarioScript.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

struct Arguments {
    bool headless = false;
    bool events = false;
    bool help = false;
    bool hasWindow = false;
    std::string script;
    runner::SessionOptions session;
    long long frames = 600;  // headless without a script: ten seconds of the first scene
};

const char* kUsage =
    "usage: portside [--headless] [--script FILE|-] [--events] [--data-dir DIR] [--content DIR]\n"
    "                [--seed N] [--frame-time SECONDS] [--frames N] [--help]\n"
    "  --headless         run without a window, with a fixed frame time\n"
    "  --script FILE|-    play a scenario script (- reads standard input); implies --headless\n"
    "  --events           print every analytics event, log line, scene load, opened address,\n"
    "                     vibration and ad request as one JSON object a line\n"
    "  --data-dir DIR     where the store and analytics live (default: $XDG_DATA_HOME/portside,\n"
    "                     else ~/.local/share/portside)\n"
    "  --content DIR      the content folder (default: the project's content/)\n"
    "  --seed N           random seed (default 1)\n"
    "  --frame-time S     seconds per frame headless (default 1/60)\n"
    "  --frames N         headless without a script: frames to run (default 600, at most 1000000)\n";

bool parseArguments(int argc, char** argv, Arguments& args, std::string& error) {
    args.session.contentRoot = PORTSIDE_SOURCE_DIR "/content";
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") args.headless = true;
        else if (a == "--events") args.events = true;
        else if (a == "--help" || a == "-h") args.help = true;
        else if (a == "--has-window") args.hasWindow = true;
        else if (a == "--script") {
            const char* v = value(a);
            if (!v) return false;
            args.script = v;
            args.headless = true;
            args.session.scriptProbe = true;
        } else if (a == "--data-dir") {
            const char* v = value(a);
            if (!v) return false;
            args.session.dataDir = v;
        } else if (a == "--content") {
            const char* v = value(a);
            if (!v) return false;
            args.session.contentRoot = v;
        } else if (a == "--seed" || a == "--frames") {
            const char* v = value(a);
            if (!v) return false;
            long long n = 0;
            const std::string_view s(v);
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
            const long long most = a == "--frames" ? runner::ScenarioScript::kMaxFrames : std::numeric_limits<long long>::max();
            if (ec != std::errc() || p != s.data() + s.size() || n < 0 || n > most) {
                error = std::string(a) + " takes a whole number from 0 to " + std::to_string(most) + ", not '" +
                        std::string(s) + "'";
                return false;
            }
            if (a == "--seed") args.session.seed = static_cast<std::uint64_t>(n);
            else args.frames = n;
        } else if (a == "--frame-time") {
            const char* v = value(a);
            if (!v) return false;
            double t = 0;
            const std::string_view s(v);
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), t);
            if (ec != std::errc() || p != s.data() + s.size() || !(t > 0.0) || t > 1.0) {
                error = "--frame-time takes seconds in (0, 1], not '" + std::string(s) + "'";
                return false;
            }
            args.session.frameTime = t;
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return false;
        }
    }
    return true;
}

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

}  // namespace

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
    if (args.hasWindow) return 1;  // this build has no window front end yet
    if (!args.headless) std::cerr << "portside: no window front end in this build; running headless\n";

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
            std::cout << e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        });
    }
    if (!session.start(error)) {
        std::cerr << "portside: " << error << "\n";
        return 2;
    }
    if (!script) {
        for (long long i = 0; i < args.frames; ++i) session.frame();
        return 0;
    }
    runner::ScenarioRunner scenario(session, std::cout, std::cerr);
    return scenario.run(*script);
}
