/*
 * Copies the first weather preset into the scene's environment when the level starts. With no
 * presets, the environment stays as the scene set it.
 */
#include "game/environment/WeatherSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Environment.h"

void WeatherSystem::describe(engine::TypeBuilder<WeatherSystem>& t) {
    t.name("WeatherSystem").field("Rain", &WeatherSystem::Rain).field("weathers", &WeatherSystem::weathers);
}

// Only the first preset is ever used; the others are authored alternatives.
void WeatherSystem::onStart() {
    if (weathers.empty()) return;
    const Weather& preset = weathers.front();
    engine::Environment& environment = scene().system<engine::Environment>();
    environment.skybox = preset.skybox;
    environment.ambientSkyColor = preset.skyGradient;
    environment.ambientEquatorColor = preset.equatorGradient;
    environment.ambientGroundColor = preset.groundGradient;
    // Other weather types leave the rain object as the scene has it; nothing here switches it off.
    if (preset.weatherType == WeatherType::Rainy) Rain->setActive(true);
    // The first number is the constant for Rainy, so a sunny preset logs 3 and then 0.
    log().info("Rain: {} WeatherType: {}", static_cast<int>(WeatherType::Rainy),
               static_cast<int>(preset.weatherType));
}
