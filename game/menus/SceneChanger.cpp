/*
 * Forwards a button's build index or scene name to the engine's scene manager; both operations are
 * registered by name so that bindings can reach them.
 */
#include "game/menus/SceneChanger.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

void SceneChanger::describe(engine::TypeBuilder<SceneChanger>& t) {
    t.name("SceneChanger")
        .op("LoadScene", &SceneChanger::LoadScene)
        .op("LoadSceneNamed", &SceneChanger::LoadSceneNamed);
}

void SceneChanger::LoadScene(std::int32_t buildIndex) {
    engine().scenes().load(buildIndex);
}

void SceneChanger::LoadSceneNamed(const std::string& name) {
    engine().scenes().load(name);
}
