#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDefinitions.h"
#include "engine/vehicle/VehicleFactory.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vehicle_test {

// An engine with one scene built in code; each frame is exactly one physics step of 0.02 s.
struct VehicleScene {
    engine::Engine engine;

    using Build = std::function<void(engine::Scene&)>;

    explicit VehicleScene(const Build& build) : VehicleScene(std::vector<Build>{build}) {}
    // One scene per builder, by build index; the first is loaded at once.
    explicit VehicleScene(std::vector<Build> builds) {
        std::vector<engine::BuildEntry> list;
        for (int i = 0; i < static_cast<int>(builds.size()); ++i) list.push_back({i, "Vehicles" + std::to_string(i), ""});
        engine.scenes().setBuildList(std::move(list));
        engine.scenes().setBuilder([builds](engine::Scene& s, const engine::BuildEntry& e, std::string&) {
            builds[static_cast<std::size_t>(e.index)](s);
            return true;
        });
        engine.scenes().loadNow(0);
    }
    engine::Scene& scene() { return engine.scene(); }
    engine::SceneObject& find(const char* path) { return *scene().findPath(path); }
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

inline void flatGround(engine::Scene& s) {
    engine::SceneObject& g = s.createObject("Ground");
    g.setTag("Terren");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<engine::BoxCollider>().size = {2000, 1, 2000};
}

// A scene with flat ground and one vehicle of the named definition at the origin.
inline VehicleScene onFlatGround(const char* definition, float heading = 0.0f) {
    return VehicleScene([definition, heading](engine::Scene& s) {
        flatGround(s);
        engine::VehicleFactory::spawn(s, *engine::VehicleDefinitions::find(definition), "Vehicle", {0, 1.6f, 0}, heading);
    });
}

}  // namespace vehicle_test
