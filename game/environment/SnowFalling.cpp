/*
 * Compares the stored level number with a short list at the start and, on a match, changes the
 * scene to rain. onStart calls CommonSettings, which switches the light and sky and ends by
 * calling Rain for the camera. Both are also published as operations, and called that way they
 * skip the level check.
 */
#include "game/environment/SnowFalling.h"

#include "engine/core/Engine.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Environment.h"
#include "engine/store/PersistentStore.h"
#include "game/state/Keys.h"

#include <algorithm>

void SnowFalling::describe(engine::TypeBuilder<SnowFalling>& t) {
    t.name("SnowFalling")
        .field("DirectionalLightDay", &SnowFalling::DirectionalLightDay)
        .field("rainCamera", &SnowFalling::rainCamera)
        .field("rainSkybox", &SnowFalling::rainSkybox)
        .op("CommonSettings", &SnowFalling::CommonSettings)
        .op("Rain", &SnowFalling::Rain);
}

void SnowFalling::onStart() {
    auto* store = engine().service<engine::PersistentStore>();
    if (!store) throw engine::MissingReference("no persistent store in this session");
    // With no stored selection the level counts as 1, which is not in the list.
    const int level = store->getInt(Keys::kSelectedLevel, 1);
    if (std::ranges::find(kRainyLevels, level) == std::end(kRainyLevels)) return;
    CommonSettings();
}

void SnowFalling::CommonSettings() {
    DirectionalLightDay->setActive(false);
    engine::Environment& environment = scene().system<engine::Environment>();
    environment.ambientLight = {0.5f, 0.5f, 0.5f, 1.0f};
    environment.skybox = rainSkybox;
    Rain();
}

void SnowFalling::Rain() {
    rainCamera->setActive(true);
}
