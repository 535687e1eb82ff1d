/*
 * Builds the store keys that contain a number.
 */
#include "game/state/Keys.h"

#include "game/state/GameConstants.h"

std::string Keys::unlockedLevel(std::int32_t modeId) {
    // Mode 2 gives "UnlockedMode2UnlockedLevel".
    return GameConstants::UnlockedMode + std::to_string(modeId) + GameConstants::UnlockedLevel;
}

std::string Keys::unlockTruck(std::int32_t truckNumber) {
    return "unLockTruck" + std::to_string(truckNumber);
}
