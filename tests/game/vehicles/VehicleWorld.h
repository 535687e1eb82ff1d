/*
 * Builds a small running game from a string of scene text, so a test can set up objects and
 * controls and advance them frame by frame. The constructor registers the types, installs a null
 * audio backend and loads the text as the only scene in the build list. Tests then look up objects
 * or components by path and call steps() to move time on. A failed load or lookup throws, so a
 * mistake in the fixture ends the test at once.
 */
#pragma once

#include "engine/EngineTypes.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/GameTypes.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace vehicles_test {

// A headless engine holding one scene built from fixture text, with frames of exactly one
// physics step.
class VehicleWorld {
public:
    static constexpr double kStep = 0.02;

    explicit VehicleWorld(const std::string& sceneText) {
        engine::registerEngineTypes(types);
        registerGameTypes(types);
        engine::AudioMixer::install(engine, std::make_shared<engine::NullAudioBackend>());
        auto loader = std::make_shared<engine::SceneLoader>(types, ".");
        engine.scenes().setBuildList({{0, "Fixture", ""}});
        // The lambda keeps its own copy of the text and shares the loader, so both outlive this
        // constructor.
        engine.scenes().setBuilder(
            [loader, sceneText](engine::Scene& s, const engine::BuildEntry&, std::string& error) {
                return loader->buildFromText(s, sceneText, "vehicle fixture", error);
            });
        if (!engine.scenes().loadNow(0)) throw std::runtime_error("the vehicle fixture was not built");
    }

    engine::SceneObject& at(const std::string& path) {
        engine::SceneObject* o = engine.findPath(path);
        if (!o) throw std::logic_error("no object at " + path);
        return *o;
    }
    template <typename T>
    T& part(const std::string& path) {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::logic_error("missing component on " + path);
        return *c;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }

    // Declared before the engine, so it is destroyed after it.
    engine::TypeRegistry types;
    engine::Engine engine;
};

}  // namespace vehicles_test
