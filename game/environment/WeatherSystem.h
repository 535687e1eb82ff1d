#pragma once

#include "engine/core/Component.h"
#include "game/environment/Weather.h"

#include <vector>

// Applies the level's weather preset once at the start: sky, ambient gradient and, for rain, the
// rain effect.
class WeatherSystem : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Rain;
    std::vector<Weather> weathers;

    static void describe(engine::TypeBuilder<WeatherSystem>& t);

    void onStart() override;
};
