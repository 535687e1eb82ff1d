/*
 * Runs levels frame by frame and records how they end. A full run takes each level through reach,
 * playLevel and leave, with one MenuPilot carried through them all. Frames run through frame(), so
 * the frame count serves as the clock for the time limits, and the stop request is asked before
 * each one.
 */
#include "app/autopilot/PlayThrough.h"

#include "app/autopilot/MenuPilot.h"
#include "app/runner/GameSession.h"
#include "engine/core/Engine.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

namespace autopilot {

PlayThrough::PlayThrough(runner::GameSession& session, std::ostream& out)
    : session_(session), out_(out), pilot_(session) {}

// The pilot acts first, so its input is there for the frame that follows. The listener runs last
// and sees a count that includes that frame.
void PlayThrough::frame() {
    pilot_.step();
    session_.frame();
    ++frames_;
    if (frameListener_) frameListener_();
}

LevelResult PlayThrough::playLevel(std::int32_t mode, std::int32_t level) {
    // The pilot is shared between levels, so the last level's state has to go before the loop asks
    // whether it has ended.
    pilot_.reset();
    LevelResult result;
    result.mode = mode;
    result.level = level;
    const std::int64_t first = frames_;
    const double frameTime = session_.options().frameTime;
    // Until the level's own clock is known (its start sets it), allow the spare time only.
    double limit = kSpareSeconds;
    while (!pilot_.ended() && !stopped() && static_cast<double>(frames_ - first) * frameTime < limit) {
        frame();
        if (const float countdown = pilot_.view().countdownStart(); countdown > 0.0f) {
            result.countdown = countdown;
            // Counted from the first frame here, not from the clock's start: a countdown of 90 s
            // gives a limit of 210 s.
            limit = static_cast<double>(countdown) + kSpareSeconds;
        }
    }
    // The loop may also end on a stop request or the time limit, so the outcome is asked of the
    // pilot.
    result.completed = pilot_.completed();
    result.timeUsed = pilot_.timeUsed();
    result.frames = frames_ - first;
    std::ostringstream names;
    // Names are joined with a plus sign, as in A+B; a dash stands for none.
    for (std::size_t i = 0; i < pilot_.vehicles().size(); ++i)
        names << (i ? "+" : "") << pilot_.vehicles()[i];
    result.vehicles = names.str();
    if (result.vehicles.empty()) result.vehicles = "-";
    // One entry per attempt: a level failed and then completed adds two, and the summary sums the
    // time of both.
    results_.push_back(result);
    result.print(out_);
    return result;
}

bool PlayThrough::reach(MenuPilot& menus, std::int32_t mode, std::int32_t level) {
    const double frameTime = session_.options().frameTime;
    // Asks the menus before running a frame, so arrival is reported without spending another one.
    // At 1/60 s a frame, the limit comes after about 3600 frames.
    for (std::int64_t n = 0; !stopped() && static_cast<double>(n) * frameTime < kMenuSeconds; ++n) {
        if (menus.towardLevel(mode, level)) return true;
        frame();
    }
    return false;
}

bool PlayThrough::leave(MenuPilot& menus, bool completed) {
    const double frameTime = session_.options().frameTime;
    for (std::int64_t n = 0; !stopped() && static_cast<double>(n) * frameTime < kMenuSeconds; ++n) {
        if (menus.leaveLevel(completed)) return true;
        frame();
    }
    return false;
}

bool PlayThrough::playAll() {
    MenuPilot menus(session_);
    bool all = true;
    // Mode 0 comes first, then mode 1. The first level that is not completed ends both loops.
    for (std::int32_t mode = 0; mode <= 1 && all; ++mode)
        for (std::int32_t level = 1; level <= kLevelsPerMode && all; ++level)
            all = playThroughMenus(menus, mode, level);
    printSummary();
    return all;
}

void PlayThrough::printSummary() const {
    int completed = 0;
    double used = 0.0;
    for (const LevelResult& r : results_) {
        completed += r.completed ? 1 : 0;
        used += r.timeUsed;
    }
    char line[160];
    // The total is the full 22 levels, even when the run ended early.
    std::snprintf(line, sizeof line,
                  "%d of %d levels completed; %.2f s used in them; %.1f s of game time, %lld frames\n",
                  completed, 2 * kLevelsPerMode, used,
                  static_cast<double>(frames_) * session_.options().frameTime,
                  static_cast<long long>(frames_));
    out_ << line;
}

bool PlayThrough::playThroughMenus(MenuPilot& menus, std::int32_t mode, std::int32_t level) {
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (!reach(menus, mode, level)) {
            out_ << "mode " << mode << " level " << level << ": the menus did not lead there\n";
            return false;
        }
        const bool completed = playLevel(mode, level).completed;
        // A failed level is left through Restart, which brings the same level up again, so the
        // next attempt's reach has only to wait for it.
        if (!leave(menus, completed)) {
            out_ << "mode " << mode << " level " << level << ": no way out of the level\n";
            return false;
        }
        if (completed) return true;
    }
    return false;
}

}  // namespace autopilot
