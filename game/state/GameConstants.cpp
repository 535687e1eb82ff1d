/*
 * Binds the process-wide values to their names; the two read-only strings are the parts
 * Keys::unlockedLevel joins.
 */
#include "game/state/GameConstants.h"

void GameConstants::describe(engine::ProcessValues& values) {
    values.add("isWatchVideoPlayLevel", isWatchVideoPlayLevel);
    values.add("GameJustStarted", GameJustStarted);
    values.add("vehicleNo", vehicleNo);
    values.add("ModeId", ModeId);
    values.addReadOnly("UnlockedMode", UnlockedMode);
    values.addReadOnly("UnlockedLevel", UnlockedLevel);
}
