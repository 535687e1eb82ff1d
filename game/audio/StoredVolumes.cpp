/*
 * Reads and writes volumes by key in the engine's persistent store, and compares the current
 * scene's name. The store is looked up on each call and nothing is cached, so a read goes to the
 * store itself.
 */
#include "game/audio/StoredVolumes.h"

#include "engine/core/Engine.h"
#include "engine/store/PersistentStore.h"

float StoredVolumes::read(engine::Engine& engine, std::string_view key, float fallback) {
    engine::PersistentStore* store = engine.service<engine::PersistentStore>();
    return store ? store->getFloat(key, fallback) : fallback;
}

void StoredVolumes::write(engine::Engine& engine, std::string_view key, float value) {
    if (engine::PersistentStore* store = engine.service<engine::PersistentStore>())
        store->setFloat(key, value);
}

bool StoredVolumes::sceneIs(engine::Engine& engine, std::string_view name) {
    return engine.scenes().currentName() == name;
}
