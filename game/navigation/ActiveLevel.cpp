/*
 * Searches depth first, testing an object's own level before its children; an inactive object ends
 * its whole branch, and null means no level was found.
 */
#include "game/navigation/ActiveLevel.h"

#include "game/levels/LevelsArchitecture.h"

LevelsArchitecture* ActiveLevel::under(engine::SceneObject& root) {
    if (!root.activeInHierarchy()) return nullptr;
    if (auto* level = root.getComponent<LevelsArchitecture>(); level && level->isActiveAndEnabled())
        return level;
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (LevelsArchitecture* found = under(*root.child(i))) return found;
    return nullptr;
}
