/*
 * Gives front-end tests an engine with a store, device services and a single scene. The
 * constructor registers the services and the scene builder; a test then sets `build`, calls load()
 * and steps time with frames().
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/PersistentStore.h"
#include "tests/engine/store/TempFolder.h"

#include <functional>
#include <memory>
#include <string>

namespace frontend_test {

constexpr double kFrame = 1.0 / 60.0;

// An engine with a store in a fresh folder, the device services, and one scene built in code.
struct FrontEndWorld {
    // Member order matters: the store opens its file in `folder` and logs through `engine`, so
    // both must be constructed before it and destroyed after it.
    engine::test::TempFolder folder;
    engine::Engine engine;
    std::shared_ptr<engine::PersistentStore> store =
        engine::PersistentStore::open(folder / "store.db", engine.log());
    std::shared_ptr<engine::DeviceServices> device = std::make_shared<engine::DeviceServices>(engine.log());
    std::function<void(engine::Scene&)> build;

    FrontEndWorld() {
        engine.provide(store);
        engine.provide(device);
        engine.scenes().setBuildList({{0, "Front", ""}});
        engine.scenes().setBuilder([this](engine::Scene& scene, const engine::BuildEntry&, std::string&) {
            // With no `build` set, the scene stays empty and loading still reports success.
            if (build) build(scene);
            return true;
        });
    }
    void load() { engine.scenes().loadNow("Front"); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
};

}  // namespace frontend_test
