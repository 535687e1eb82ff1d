#pragma once

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/LevelResult.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

namespace runner {
class GameSession;
}

namespace autopilot {

class MenuPilot;

// Plays levels with the autopilot and keeps the table: one level the session was started at, or
// every level of both modes from a fresh store through the menus.
class PlayThrough {
public:
    // At most this much game time a level, beyond its countdown, before it counts as failed.
    static constexpr double kSpareSeconds = 120.0;
    // Game seconds the menus may take to lead into a level or out of one.
    static constexpr double kMenuSeconds = 60.0;
    static constexpr std::int32_t kLevelsPerMode = 11;
    // A level that fails is restarted once; failing again ends the play-through.
    static constexpr int kAttempts = 2;

    PlayThrough(runner::GameSession& session, std::ostream& out);

    // Called after every frame (the determinism hash, the soak's memory readings).
    void onFrame(std::function<void()> listener) { frameListener_ = std::move(listener); }
    // Asked before every frame: true ends the run where it is (the demo's window closed).
    void stopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }
    bool stopped() const { return stop_ && stop_(); }
    void traceTo(std::ostream* trace) { pilot_.traceTo(trace); }

    // The level the session is in now, played to its outcome.
    LevelResult playLevel(std::int32_t mode, std::int32_t level);
    // From the first scene: the menus, then every level of both modes in order. True when every
    // level completed.
    bool playAll();

    // After a level's outcome, out through its panel: Next, or Restart after a failure.
    bool leave(MenuPilot& menus, bool completed);

    const std::vector<LevelResult>& results() const { return results_; }
    std::int64_t frames() const { return frames_; }

private:
    void frame();
    void printSummary() const;
    bool reach(MenuPilot& menus, std::int32_t mode, std::int32_t level);
    bool playThroughMenus(MenuPilot& menus, std::int32_t mode, std::int32_t level);

    runner::GameSession& session_;
    std::ostream& out_;
    Autopilot pilot_;
    std::vector<LevelResult> results_;
    std::int64_t frames_ = 0;
    std::function<void()> frameListener_;
    std::function<bool()> stop_;
};

}  // namespace autopilot
