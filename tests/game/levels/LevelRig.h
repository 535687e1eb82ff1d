#pragma once

#include "app/runner/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/Gameplay_Script_Handler.h"
#include "game/levels/LevelsArchitecture.h"
#include "game/state/GameConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace levels_test {

// The object at the path; a test that names a missing one fails with the exception.
inline engine::SceneObject& objectAt(engine::Engine& engine, const std::string& path) {
    engine::SceneObject* o = engine.findPath(path);
    if (!o) throw std::logic_error("no object at " + path);
    return *o;
}

template <typename T>
T& part(engine::SceneObject& o) {
    T* c = o.getComponent<T>();
    if (!c) throw std::logic_error("missing component on " + o.path());
    return *c;
}

// The gameplay scene of tests/fixtures/levels (scenes/LevelRig.json) in a headless session whose
// frames are exactly one physics step (0.02 s): a gameplay controller with its countdown, the
// level object with three parking zones (the third is the last), seven vehicles, both cameras,
// the controls and the spawn points. The level object stays inactive until start(), which does
// what the gameplay controller does when it picks the level.
class LevelRig {
public:
    static constexpr double kFrame = 0.02;

    LevelRig() : session_(options()) {
        GameConstants::vehicleNo = 0;
        GameConstants::ModeId = 0;
        std::string error;
        if (!session_.start(error)) throw std::runtime_error(error);
    }

    engine::Engine& engine() { return session_.engine(); }
    runner::GameSession& session() { return session_; }
    engine::SceneObject& at(const std::string& path) { return objectAt(engine(), path); }
    LevelsArchitecture& level() { return part<LevelsArchitecture>(at("/Level")); }
    Gameplay_Script_Handler& controller() { return part<Gameplay_Script_Handler>(at("/GamePlay")); }
    engine::SceneObject& vehicle(int number) { return at("/Vehicles/Vehicle" + std::to_string(number)); }
    void setGraphicsMemory(int megabytes) {
        engine().service<engine::GraphicsDevice>()->setMemorySizeMB(megabytes);
    }

    void start() { at("/Level").setActive(true); }
    void startAs(LevelType type) {
        level().leveltype = type;
        start();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) session_.frame();
    }
    // Frames until the game clock has passed that many seconds since the rig was made.
    void runUntil(double seconds) {
        while (engine().time().time() < seconds - 1e-9) session_.frame();
    }
    double now() { return engine().time().time(); }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    bool logged(const std::string& text) { return engine().log().contains(text); }

    // A kinematic "Player" box (or another tag) that tests move in and out of volumes.
    engine::SceneObject& addBody(const std::string& name, const std::string& tag, glm::vec3 position) {
        engine::SceneObject& o = engine().scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        o.addComponent<engine::Rigidbody>().isKinematic = true;
        o.addComponent<engine::BoxCollider>().size = glm::vec3(1.0f);
        return o;
    }

private:
    // ctest runs each test in a process of its own, side by side: one data folder per test.
    static runner::SessionOptions options() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        runner::SessionOptions o;
        o.contentRoot = std::string(PORTSIDE_SOURCE_DIR) + "/tests/fixtures/levels";
        o.dataDir = std::filesystem::temp_directory_path() / ("portside-levels-" + name);
        std::filesystem::remove_all(o.dataDir);
        o.frameTime = kFrame;
        return o;
    }

    runner::GameSession session_;
};

}  // namespace levels_test
