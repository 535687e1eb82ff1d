#include "game/navigation/MiniMapDestination.h"

#include "engine/minimap/MiniMap.h"
#include "game/levels/LevelsArchitecture.h"
#include "game/navigation/ActiveLevel.h"
#include "game/navigation/LevelTarget.h"

void MiniMapDestination::describe(engine::TypeBuilder<MiniMapDestination>& t) {
    t.name("MiniMapDestination").field("levels", &MiniMapDestination::levels);
}

// After the frame, so a ring passed or a zone completed this frame hands over at once.
void MiniMapDestination::onAfterFrame() {
    auto& map = require<engine::MiniMap>();
    const LevelsArchitecture* level = playedLevel();
    map.destination.reset(level ? LevelTarget::of(*level) : nullptr);
}

LevelsArchitecture* MiniMapDestination::playedLevel() {
    if (LevelsArchitecture* level = played_.get(); level && level->isActiveAndEnabled()) return level;
    played_.reset(levels ? ActiveLevel::under(*levels) : nullptr);
    return played_.get();
}
