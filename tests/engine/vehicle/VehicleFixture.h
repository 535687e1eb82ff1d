#pragma once

#include "../physics/PhysicsFixture.h"
#include "engine/EngineTypes.h"
#include "engine/content/AssetLibrary.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDefinitions.h"
#include "engine/vehicle/VehicleFactory.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vehicle_test {

// The project's content folder: the vehicles and the harbour the tests drive.
inline std::filesystem::path shippedContent() {
    return PORTSIDE_SOURCE_DIR "/content";
}

// A shipped definition, read as a session reads it; a test naming none fails with the exception.
inline engine::VehicleDefinition definition(std::string_view name) {
    const engine::VehicleDefinitions all = engine::VehicleDefinitions::read(shippedContent());
    const engine::VehicleDefinition* d = all.find(name);
    if (!d) throw std::logic_error("no vehicle definition " + std::string(name) + " in content/vehicles");
    return *d;
}

// An engine with scenes built in code (one per builder, by build index; the first is loaded at once);
// each frame is exactly one physics step of 0.02 s. Like a session, it provides the shipped vehicle
// definitions, so a controller finds its `definition`.
struct VehicleScene {
    engine::Engine engine;
    std::string buildError;  // why a builder last failed

    using Build = std::function<void(engine::Scene&)>;

    explicit VehicleScene(const Build& build, bool shippedDefinitions = true)
        : VehicleScene(std::vector<Build>{build}, shippedDefinitions) {}
    explicit VehicleScene(std::vector<Build> builds, bool shippedDefinitions = true) {
        if (shippedDefinitions)
            engine.provide(std::make_shared<engine::VehicleDefinitions>(
                engine::VehicleDefinitions::read(shippedContent())));
        std::vector<engine::BuildEntry> list;
        for (int i = 0; i < static_cast<int>(builds.size()); ++i)
            list.push_back({i, "Vehicles" + std::to_string(i), ""});
        engine.scenes().setBuildList(std::move(list));
        engine.scenes().setBuilder(
            [this, builds](engine::Scene& s, const engine::BuildEntry& e, std::string&) {
                try {
                    builds[static_cast<std::size_t>(e.index)](s);
                } catch (const std::exception& ex) {
                    buildError = ex.what();
                    return false;
                }
                return true;
            });
        if (!engine.scenes().loadNow(0))
            throw std::runtime_error("the test scene was not built: " + buildError);
    }
    engine::Scene& scene() { return engine.scene(); }
    engine::PhysicsWorld& world() { return scene().system<engine::PhysicsWorld>(); }
    engine::SceneObject& find(const char* path) {
        engine::SceneObject* o = scene().findPath(path);
        if (!o) throw std::logic_error(std::string("no object ") + path);
        return *o;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(0.02);
    }
};

// The object's component of that type; a test that meets none fails with the exception.
template <typename T>
T& part(engine::SceneObject& o) {
    T* c = o.getComponent<T>();
    if (!c) throw std::logic_error("missing component on " + o.path());
    return *c;
}

// The VehicleController of the scene's "/Vehicle".
inline engine::VehicleController& controllerOf(VehicleScene& w) {
    return part<engine::VehicleController>(w.find("/Vehicle"));
}

// A loader of the shipped content whose asset fields read content/assets.json, as a session's do.
inline std::shared_ptr<engine::AssetLibrary> shippedAssets() {
    auto assets = std::make_shared<engine::AssetLibrary>();
    assets->setContentRoot(shippedContent());
    std::string error;
    if (!assets->loadFile(shippedContent() / "assets.json", error)) throw std::runtime_error(error);
    return assets;
}

inline void readAssets(engine::SceneLoader& loader, const std::shared_ptr<engine::AssetLibrary>& assets) {
    for (const std::string& type : engine::AssetLibrary::assetTypes())
        loader.addAssetDecoder(type,
                               [assets, type](const nlohmann::json& value, void* field, std::string& error) {
                                   return assets->decode(type, value, field, error);
                               });
}

// content/scenes/Harbour.json, built into the scene through the scene loader.
inline void harbour(engine::Scene& s) {
    engine::TypeRegistry types;
    engine::registerEngineTypes(types);
    engine::SceneLoader loader(types, shippedContent());
    readAssets(loader, shippedAssets());
    std::string error;
    if (!loader.build(s, {0, "Harbour", "scenes/Harbour.json"}, error)) throw std::runtime_error(error);
}

inline void flatGround(engine::Scene& s) {
    engine::SceneObject& g = s.createObject("Ground");
    g.setTag("Terren");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<engine::BoxCollider>().size = {2000, 1, 2000};
}

// A water volume tagged "Water" with its top at y = 0.
inline void sea(engine::Scene& s) {
    engine::SceneObject& water = s.createObject("Sea");
    water.setTag("Water");
    water.transform().setPosition({0, -5, 0});
    auto& volume = water.addComponent<engine::BoxCollider>();
    volume.size = {200, 10, 200};
    volume.isTrigger = true;
}

// A scene with flat ground and one vehicle of the named definition at the origin.
inline VehicleScene onFlatGround(const char* name, float heading = 0.0f) {
    return VehicleScene([name, heading](engine::Scene& s) {
        flatGround(s);
        engine::VehicleFactory::spawn(s, definition(name), "Vehicle", {0, 1.6f, 0}, heading);
    });
}

}  // namespace vehicle_test
