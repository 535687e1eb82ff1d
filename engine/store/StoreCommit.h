#pragma once

#include "engine/core/Engine.h"

namespace engine {

class PersistentStore;

// Ends each frame's store transaction in the frame's last step, so a write is on disk before its
// frame is over.
class StoreCommit final : public EngineSystem {
public:
    explicit StoreCommit(PersistentStore& store) : store_(store) {}
    // The engine owns it from here; the store must live as long as the engine's services.
    static StoreCommit& install(Engine& engine, PersistentStore& store);

    void endFrame() override;

private:
    PersistentStore& store_;
};

}  // namespace engine
