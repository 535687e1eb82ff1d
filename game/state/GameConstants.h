#pragma once

#include "engine/core/ProcessValues.h"

#include <cstdint>
#include <string>

// Process-wide values carried between scenes; they start over in every new process.
struct GameConstants {
    static inline bool isWatchVideoPlayLevel = false;
    static inline bool GameJustStarted = true;
    static inline std::int32_t vehicleNo = 0;
    static inline std::int32_t ModeId = 0;
    static inline const std::string UnlockedMode = "UnlockedMode";
    static inline const std::string UnlockedLevel = "UnlockedLevel";

    // Makes them readable and settable by name (the runner's GameConstants.FIELD).
    static void describe(engine::ProcessValues& values);
};
