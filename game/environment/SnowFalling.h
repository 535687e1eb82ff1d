#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

// Makes levels 2, 8 and 15 (of either mode) rainy: no day light, dim ambient, the rain sky and
// the rain camera.
class SnowFalling : public engine::Component {
public:
    static constexpr int kRainyLevels[] = {2, 8, 15};

    engine::Ref<engine::SceneObject> DirectionalLightDay;
    engine::Ref<engine::SceneObject> rainCamera;
    engine::MaterialRef rainSkybox;

    static void describe(engine::TypeBuilder<SnowFalling>& t);

    void onStart() override;
    void CommonSettings();
    void Rain();
};
