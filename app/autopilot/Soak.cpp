/*
 * Runs the autopilot through one level after another until enough game time has been simulated,
 * then reports whether levels failed and how far peak memory rose. The run loop starts a level
 * through the store and the scene manager, hands it to the play-through, and leaves it through the
 * menus before the next begins. Peak memory is read once after the first level and once at the
 * end, and the outcome compares the two.
 */
#include "app/autopilot/Soak.h"

#include "app/autopilot/MenuPilot.h"
#include "app/autopilot/PlayThrough.h"
#include "app/runner/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PersistentStore.h"
#include "game/state/GameConstants.h"
#include "game/state/Keys.h"
#include "game/state/Names.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace autopilot {

// A run that played nothing fails, and so does one whose peak could not be read, since both leave
// a zero here. With kGrowth at 0.05 and 200000 kB after the first level, 209000 kB at the end
// passes and 211000 kB does not.
bool Soak::Outcome::passed() const {
    return failed == 0 && levels > 0 && peakAfterFirst > 0 &&
           static_cast<double>(peakAtEnd) <= static_cast<double>(peakAfterFirst) * (1.0 + kGrowth);
}

// Reads the kernel's high-water mark for resident memory, which does not fall when memory is
// freed, so a later reading shows growth but not release.
std::int64_t Soak::peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) != 0) continue;
        // The label is six characters long; extraction skips the blanks after it and stops before
        // the unit.
        std::istringstream fields(line.substr(6));
        std::int64_t kb = 0;
        fields >> kb;
        return kb;
    }
    return 0;
}

// As the menus start a level: the mode, the level number in the store, then the gameplay scene.
bool Soak::startLevel(std::int32_t mode, std::int32_t level) {
    GameConstants::ModeId = mode;
    session_.store().setInt(Keys::kSelectedLevel, level);
    return session_.engine().scenes().loadNow(SceneNames::kLevel1);
}

Soak::Outcome Soak::run(double simulatedSeconds) {
    Outcome outcome;
    std::ostringstream rows;  // the table of every level is kept out of the way
    PlayThrough play(session_, rows);
    MenuPilot menus(session_);
    const double frameTime = session_.options().frameTime;
    // The time is checked only between levels, so the last level is played out and the run may end
    // somewhat past the time asked for.
    for (std::int64_t n = 0; static_cast<double>(play.frames()) * frameTime < simulatedSeconds; ++n) {
        // With K levels a mode, n = 0 to K-1 is mode 0, n = K starts mode 1 at level 1, and n = 2K
        // is back at mode 0, level 1.
        const auto mode = static_cast<std::int32_t>((n / PlayThrough::kLevelsPerMode) % 2);
        const auto level = static_cast<std::int32_t>(n % PlayThrough::kLevelsPerMode + 1);
        // A level that cannot be loaded ends the soak, while one merely not completed is counted
        // and the run goes on.
        if (!startLevel(mode, level)) {
            ++outcome.failed;
            break;
        }
        const LevelResult result = play.playLevel(mode, level);
        ++outcome.levels;
        if (!result.completed) {
            ++outcome.failed;
            result.print(out_);
        }
        // Out as a player leaves, so one gameplay scene never replaces another.
        if (!play.leave(menus, result.completed)) {
            ++outcome.failed;
            break;
        }
        // Taken after the level has been left, so the baseline includes the cost of the way out as
        // well.
        if (n == 0) outcome.peakAfterFirst = peakMemoryKb();
        // The rows would otherwise pile up in this string and count toward the memory being
        // measured.
        rows.str("");
    }
    outcome.simulated = static_cast<double>(play.frames()) * frameTime;
    outcome.peakAtEnd = peakMemoryKb();
    out_ << "soak: " << outcome.levels << " levels (" << outcome.failed << " not completed), "
         << static_cast<std::int64_t>(outcome.simulated) << " s simulated; peak memory "
         << outcome.peakAfterFirst << " kB after the first level, " << outcome.peakAtEnd
         << " kB at the end\n";
    return outcome;
}

}  // namespace autopilot
