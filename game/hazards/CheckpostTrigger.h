#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animation;
}

// A checkpost barrier that lifts for the player and drops when the player has passed.
class CheckpostTrigger : public engine::Component {
public:
    engine::Ref<engine::SceneObject> CheckpostTriger;
    engine::Ref<engine::Animation> Anim;

    static void describe(engine::TypeBuilder<CheckpostTrigger>& t);

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
