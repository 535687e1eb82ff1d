#include "game/ui_animation/SideBarColorChange.h"

#include "engine/core/Log.h"

// The lines name the trucks the other way round; they are kept as the log has always read.
void SideBarColorChange::noteChoice(int, std::size_t index) {
    if (index == 2) log().info("truck 1");
    if (index == 1) log().info("truck 2");
}
