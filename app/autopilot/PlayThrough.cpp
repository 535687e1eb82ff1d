#include "app/autopilot/PlayThrough.h"

#include "app/runner/GameSession.h"
#include "engine/core/Engine.h"

#include <cmath>
#include <ostream>
#include <sstream>

namespace autopilot {

PlayThrough::PlayThrough(runner::GameSession& session, std::ostream& out)
    : session_(session), out_(out), pilot_(session) {}

void PlayThrough::frame() {
    pilot_.step();
    session_.frame();
    ++frames_;
    if (frameListener_) frameListener_();
}

LevelResult PlayThrough::playLevel(std::int32_t mode, std::int32_t level) {
    pilot_.reset();
    LevelResult result;
    result.mode = mode;
    result.level = level;
    const std::int64_t first = frames_;
    const double frameTime = session_.options().frameTime;
    // Until the level's own clock is known (its start sets it), allow the spare time only.
    double limit = kSpareSeconds;
    while (!pilot_.ended() && static_cast<double>(frames_ - first) * frameTime < limit) {
        frame();
        if (const float countdown = pilot_.view().countdownStart(); countdown > 0.0f) {
            result.countdown = countdown;
            limit = static_cast<double>(countdown) + kSpareSeconds;
        }
    }
    result.completed = pilot_.completed();
    result.timeUsed = pilot_.timeUsed();
    result.frames = frames_ - first;
    std::ostringstream names;
    for (std::size_t i = 0; i < pilot_.vehicles().size(); ++i)
        names << (i ? "+" : "") << pilot_.vehicles()[i];
    result.vehicles = names.str();
    if (result.vehicles.empty()) result.vehicles = "-";
    results_.push_back(result);
    result.print(out_);
    return result;
}

bool PlayThrough::playAll() {
    return false;
}

}  // namespace autopilot
