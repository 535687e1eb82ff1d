#pragma once

#include "app/runner/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Button.h"
#include "game/state/GameConstants.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace testsupport {

// A session on the shipped content with the gameplay scene loaded at one level of one mode, as the
// level selection leaves it. Its store lives in a temporary folder of its own, named by dataName, the
// running test and the process, so tests run side by side never share one. Empty, with the reason
// in error, when the session does not start.
inline std::unique_ptr<runner::GameSession> startShippedLevel(int mode, int level,
                                                              const std::string& dataName,
                                                              std::string& error) {
    runner::SessionOptions options;
    options.contentRoot = PORTSIDE_SOURCE_DIR "/content";
    std::string name = dataName;
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("-") + test->test_suite_name() + "-" + test->name();
    name += "-" + std::to_string(::getpid());
    std::replace(name.begin(), name.end(), '/', '_');
    options.dataDir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(options.dataDir);
    auto session = std::make_unique<runner::GameSession>(options);
    if (!session->start(error)) return nullptr;
    GameConstants::ModeId = mode;
    session->store().setInt("Selected_level", level);
    session->engine().scenes().loadNow("Level1");
    return session;
}

// The session's data folder goes with it.
inline void stopShippedLevel(std::unique_ptr<runner::GameSession>& session) {
    if (!session) return;
    const std::filesystem::path dataDir = session->options().dataDir;
    session.reset();
    std::filesystem::remove_all(dataDir);
}

// Runs whole frames until s seconds of game time have passed.
inline void runSeconds(runner::GameSession& session, double s) {
    const double end = session.engine().time().time() + s;
    while (session.engine().time().time() < end - 1e-9) session.frame();
}

// The object at a path of the running scenes; a test that names one not there stops with the path.
inline engine::SceneObject& objectAt(runner::GameSession& session, const std::string& path) {
    engine::SceneObject* o = session.engine().findPath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

// Plays on, a tenth of a second at a time, until the level's objective shows (at most 20 s); whether
// it did.
inline bool waitForObjective(runner::GameSession& session) {
    engine::SceneObject& objective = objectAt(session, "/HUD/Objective");
    for (int tenth = 0; tenth < 200 && !objective.activeInHierarchy(); ++tenth) runSeconds(session, 0.1);
    return objective.activeInHierarchy();
}

// A press on a button as a player's pointer delivers it: down, up, click.
inline void pressButton(runner::GameSession& session, const std::string& path) {
    auto& button = objectAt(session, path).require<engine::Button>();
    button.onPointerDown({});
    button.onPointerUp({});
    button.onPointerClick({});
}

}  // namespace testsupport
