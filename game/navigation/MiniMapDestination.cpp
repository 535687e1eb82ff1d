#include "game/navigation/MiniMapDestination.h"

#include "engine/minimap/MiniMap.h"
#include "game/levels/LevelsArchitecture.h"
#include "game/navigation/LevelTarget.h"

namespace {

// Only through active objects, so the walk stops short of every level not played.
LevelsArchitecture* firstActiveLevel(engine::SceneObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    if (auto* level = o.getComponent<LevelsArchitecture>(); level && level->isActiveAndEnabled())
        return level;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (LevelsArchitecture* found = firstActiveLevel(*o.child(i))) return found;
    return nullptr;
}

}  // namespace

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
    played_.reset(levels ? firstActiveLevel(*levels) : nullptr);
    return played_.get();
}
