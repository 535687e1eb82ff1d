// The play-through as fast as it goes: from a fresh data folder, headless, the autopilot walks the
// menus and plays every level of both modes, and the headline is the game time it simulated per
// second of wall time. --quick plays level 1 of mode 0 only, started directly.
//   portside-bench autoplay [--quick]
#include "Benchmarks.h"
#include "Headline.h"

#include "app/autopilot/PlayThrough.h"
#include "app/runner/GameSession.h"
#include "engine/store/PersistentStore.h"
#include "game/state/GameConstants.h"
#include "game/state/Keys.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

int runAutoplayBench(int argc, char** argv) {
    const bool quick = quickMode(argc, argv);
    runner::SessionOptions options;
    options.contentRoot = PORTSIDE_SOURCE_DIR "/content";
    options.dataDir =
        std::filesystem::temp_directory_path() / ("portside-bench-autoplay-" + std::to_string(getpid()));
    std::filesystem::remove_all(options.dataDir);
    if (quick) options.startScene = "Level1";
    bool completed = false;
    std::int64_t frames = 0;
    double wallSeconds = 0.0;
    std::ostringstream table;
    {
        runner::GameSession session(options);
        if (quick) {
            GameConstants::ModeId = 0;
            session.store().setInt(Keys::kSelectedLevel, 1);
        }
        std::string error;
        if (!session.start(error)) {
            std::fprintf(stderr, "autoplay: %s\n", error.c_str());
            return 1;
        }
        autopilot::PlayThrough play(session, table);
        const auto begin = std::chrono::steady_clock::now();
        completed = quick ? play.playLevel(0, 1).completed : play.playAll();
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        frames = play.frames();
    }
    std::filesystem::remove_all(options.dataDir);
    std::fputs(table.str().c_str(), stderr);
    if (!completed) {
        std::fprintf(stderr, "autoplay: not every level was completed\n");
        return 1;
    }
    const double simulated = static_cast<double>(frames) * options.frameTime;
    int rc = printFigure("autoplay", "sim-s/s", simulated / wallSeconds);
    rc |= printFigure("autoplay", "simulated s", simulated);
    rc |= printFigure("autoplay", "wall s", wallSeconds);
    return rc;
}
