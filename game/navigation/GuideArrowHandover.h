#pragma once

#include "engine/core/Component.h"

class LevelsArchitecture;

// The road camera shows one arrow. While a checkpoint chain of the level being played points its
// own arrow, the guide arrow's pointer stands down and the chain's arrow is carried to the guide
// arrow's place, so the player sees one pointer, ahead of the vehicle, at the current gate. Once
// the chain is done (its arrow hidden) the guide arrow shows again, on the next zone.
class GuideArrowHandover : public engine::Component {
public:
    engine::Ref<engine::SceneObject> levels;   // the roots of both modes
    engine::Ref<engine::SceneObject> pointer;  // what the guide arrow draws

    static void describe(engine::TypeBuilder<GuideArrowHandover>& t);

    // After the camera has moved, so the carried arrow is drawn where the guide arrow would be.
    void onAfterFrame() override;

private:
    LevelsArchitecture* playedLevel();

    engine::Ref<LevelsArchitecture> played_;
};
