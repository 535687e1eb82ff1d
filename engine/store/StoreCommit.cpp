/*
 * Ties the store to the engine's frame: install registers one StoreCommit with the engine, and
 * each endFrame call then commits the store.
 */
#include "engine/store/StoreCommit.h"

#include "engine/store/PersistentStore.h"

namespace engine {

StoreCommit& StoreCommit::install(Engine& engine, PersistentStore& store) {
    auto commit = std::make_shared<StoreCommit>(store);
    engine.provide(commit);
    engine.addSystem(*commit, SystemSlot::StoreCommit);
    return *commit;
}

void StoreCommit::endFrame() {
    store_.commit();
}

}  // namespace engine
