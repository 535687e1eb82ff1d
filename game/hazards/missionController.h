#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

// A button's way back: puts the vehicle on the respawn point, facing its way.
class missionController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> RespawnBikePos;
    engine::Ref<engine::SceneObject> Vehicle;

    static void describe(engine::TypeBuilder<missionController>& t);

    void BikeRespawn();
};
