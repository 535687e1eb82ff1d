#pragma once

#include "engine/core/Component.h"

// Readies the jet ski for the water: the water surface becomes solid at once, and a second later
// the skid marks and the jet ski's two ground effects go off for good.
class JetskiInWater : public engine::Component {
public:
    static constexpr double kSkidMarkDelay = 1.0;
    static constexpr std::size_t kEffectsChild = 8;

    engine::Ref<engine::SceneObject> water;

    static void describe(engine::TypeBuilder<JetskiInWater>& t);

    void onStart() override;
    engine::Task delayForSkidMarks();
};
