#pragma once

#include "engine/core/Color.h"
#include "engine/core/ComponentType.h"
#include "engine/graphics/Material.h"
#include "game/environment/WeatherType.h"

// One weather preset: the sky and the three ambient gradient colours.
struct Weather {
    WeatherType weatherType = WeatherType::Sunny;
    engine::MaterialRef skybox;
    engine::Color skyGradient{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color equatorGradient{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color groundGradient{1.0f, 1.0f, 1.0f, 1.0f};

    static const engine::EnumInfo& weatherTypes();
    static void describe(engine::RecordBuilder<Weather>& r);
};
