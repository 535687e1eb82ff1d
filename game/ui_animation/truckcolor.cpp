/*
 * Logs the stored truck choice as plain text.
 */
#include "game/ui_animation/truckcolor.h"

#include "engine/core/Log.h"

#include <string>

void truckcolor::noteChoice(int stored, std::size_t) {
    log().info("{}", std::to_string(stored));
}
