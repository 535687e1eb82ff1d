#pragma once

#include "engine/EngineTypes.h"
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

// An engine with one scene built in code; each frame is exactly one physics step of 0.02 s. Like a
// session, it provides the shipped vehicle definitions, so a controller finds its `definition`.
struct VehicleScene {
    engine::Engine engine;
    std::string buildError;  // why the builder last failed

    explicit VehicleScene(const std::function<void(engine::Scene&)>& build, bool shippedDefinitions = true) {
        if (shippedDefinitions)
            engine.provide(std::make_shared<engine::VehicleDefinitions>(
                engine::VehicleDefinitions::read(shippedContent())));
        engine.scenes().setBuildList({{0, "Vehicles", ""}});
        engine.scenes().setBuilder([this, build](engine::Scene& s, const engine::BuildEntry&, std::string&) {
            try {
                build(s);
            } catch (const std::exception& e) {
                buildError = e.what();
                return false;
            }
            return true;
        });
        if (!engine.scenes().loadNow(0))
            throw std::runtime_error("the test scene was not built: " + buildError);
    }
    engine::Scene& scene() { return engine.scene(); }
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

// content/scenes/Harbour.json, built into the scene through the scene loader.
inline void harbour(engine::Scene& s) {
    engine::TypeRegistry types;
    engine::registerEngineTypes(types);
    engine::SceneLoader loader(types, shippedContent());
    std::string error;
    if (!loader.build(s, {0, "Harbour", "scenes/Harbour.json"}, error)) throw std::runtime_error(error);
}

inline void flatGround(engine::Scene& s) {
    engine::SceneObject& g = s.createObject("Ground");
    g.setTag("Terren");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<engine::BoxCollider>().size = {2000, 1, 2000};
}

// A scene with flat ground and one vehicle of the named definition at the origin.
inline VehicleScene onFlatGround(const char* name, float heading = 0.0f) {
    return VehicleScene([name, heading](engine::Scene& s) {
        flatGround(s);
        engine::VehicleFactory::spawn(s, definition(name), "Vehicle", {0, 1.6f, 0}, heading);
    });
}

}  // namespace vehicle_test
