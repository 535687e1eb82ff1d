#pragma once

#include "engine/core/Component.h"

// A guide arrow that faces its target every frame.
class Arrowm : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;

    static void describe(engine::TypeBuilder<Arrowm>& t);

    void onFrame() override;
};
