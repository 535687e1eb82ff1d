// One headless frame of the gameplay scene "Level1" beside the 16.67 ms a 60 fps phone has for it.
// Every level of both modes is started as the menus will start it, played past its intro with the
// objective confirmed and the vehicle at full throttle, and its frames are timed one by one; the
// headline is the median frame of the busiest level as a share of the budget.
//   portside-bench frame [--quick]
#include "Benchmarks.h"
#include "Headline.h"

#include "app/runner/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Joystick.h"
#include "engine/store/PersistentStore.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/Gameplay_Script_Handler.h"
#include "game/state/GameConstants.h"
#include "game/state/Keys.h"
#include "game/vehicles/ControlPanel.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/SubmarineController.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kModes = 2;
constexpr int kLevelsPerMode = 11;
constexpr int kFramesPerSecond = 60;
// Long enough for the slowest intro (a 4 s cutscene, then the objective 2 s later).
constexpr int kIntroFrames = 7 * kFramesPerSecond;
constexpr int kSettleFrames = kFramesPerSecond;

struct LevelTiming {
    int mode = 0;
    int level = 0;
    double medianMs = 0.0;
};

double medianOf(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The helicopter climbs; the submarine's stick is pushed ahead.
bool flyOrSail(engine::SceneObject& vehicle) {
    if (auto* heli = vehicle.getComponent<HelicopterController>(); heli && heli->ControlPanel) {
        heli->ControlPanel->SpeedUpPressed();
        return true;
    }
    bool steered = false;
    vehicle.scene().forEachObject([&](engine::SceneObject& o) {
        auto* sub = o.getComponent<SubmarineController>();
        if (sub && sub->isActiveAndEnabled() && sub->Movable.get() == &vehicle && sub->Joystick) {
            sub->Joystick->setDeflection(0.0f, 1.0f);
            steered = true;
        }
    });
    return steered;
}

// Starts the level and brings it to where the player drives: objective confirmed, full throttle.
bool startDriving(runner::GameSession& session, int mode, int level) {
    GameConstants::ModeId = mode;
    session.store().setInt(Keys::kSelectedLevel, level);
    if (!session.engine().scenes().loadNow("Level1")) return false;
    for (int i = 0; i < kIntroFrames; ++i) session.frame();
    Gameplay_Script_Handler* gameplay = Gameplay_Script_Handler::instance.get();
    if (!gameplay) return false;
    gameplay->Ok_dailoug_pressed();
    engine::SceneObject* vehicle = gameplay->Vehicle.get();
    if (!vehicle) return false;
    if (auto* controller = vehicle->getComponent<engine::VehicleController>()) {
        controller->throttle = 1.0f;
    } else if (!flyOrSail(*vehicle)) {
        return false;
    }
    for (int i = 0; i < kSettleFrames; ++i) session.frame();
    return true;
}

double timeFrames(runner::GameSession& session, int frames) {
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        session.frame();
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return medianOf(std::move(samples));
}

}  // namespace

int runFrameBench(int argc, char** argv) {
    const int frames = quickMode(argc, argv) ? kFramesPerSecond : 10 * kFramesPerSecond;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("portside-bench-frame-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);

    std::vector<LevelTiming> timings;
    {
        runner::SessionOptions options;
        options.contentRoot = PORTSIDE_SOURCE_DIR "/content";
        options.dataDir = data;
        runner::GameSession session(options);
        std::string error;
        if (!session.start(error)) {
            std::fprintf(stderr, "frame: the content did not start: %s\n", error.c_str());
            return 1;
        }
        for (int mode = 0; mode < kModes; ++mode) {
            for (int level = 1; level <= kLevelsPerMode; ++level) {
                if (!startDriving(session, mode, level)) {
                    std::fprintf(stderr, "frame: level %d of mode %d did not start driving\n", level, mode);
                    return 1;
                }
                timings.push_back({mode, level, timeFrames(session, frames)});
            }
        }
    }
    std::filesystem::remove_all(data);

    for (const LevelTiming& t : timings)
        std::printf("mode %d level %2d   median frame %.4f ms\n", t.mode, t.level, t.medianMs);
    const auto busiest =
        std::max_element(timings.begin(), timings.end(),
                         [](const LevelTiming& a, const LevelTiming& b) { return a.medianMs < b.medianMs; });
    std::printf("busiest: mode %d level %d, %.4f ms a frame (%d frames)\n", busiest->mode, busiest->level,
                busiest->medianMs, frames);
    return printFigure("frame", "% of 16.67 ms", busiest->medianMs / kBudgetMs * 100.0);
}
