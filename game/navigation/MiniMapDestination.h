#pragma once

#include "engine/core/Component.h"

class LevelsArchitecture;

// Keeps its minimap's destination on the target of the level being played, found under `levels`
// (the roots of both modes).
class MiniMapDestination : public engine::Component {
public:
    engine::Ref<engine::SceneObject> levels;

    static void describe(engine::TypeBuilder<MiniMapDestination>& t);

    void onAfterFrame() override;

private:
    LevelsArchitecture* playedLevel();

    engine::Ref<LevelsArchitecture> played_;
};
