#include "Recorder.h"

#include "engine/input/Input.h"
#include "engine/input/Joystick.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::Scene;
using engine::SceneObject;
using Journal = std::vector<std::string>;

namespace {

// Makes a recorded object carrying an on-screen joystick in its own scene from its onDestroy; the
// spawned one spawns again, `generations` in all.
class Spawner : public engine::Component {
public:
    Journal* journal = nullptr;
    int generations = 1;

    void onDestroy() override {
        if (generations <= 0) return;
        // Made inactive so the recorder is listening before its creation hooks run.
        SceneObject& o = scene().createObject("Spawned", nullptr, false);
        testing_support::record(o, *journal, "spawned");
        o.addComponent<engine::Joystick>();
        auto& next = o.addComponent<Spawner>();
        next.journal = journal;
        next.generations = generations - 1;
        o.setActive(true);
    }
};

struct SpawnCase {
    const char* name;
    int generations;
    int lifecycles;  // spawned objects that get create, activate, deactivate and destroy
};

void PrintTo(const SpawnCase& c, std::ostream* os) {
    *os << c.name;
}

class SpawnDuringTeardown : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(SpawnDuringTeardown, GoesThroughItsWholeLifeAndNothingKeepsItsMemory) {
    Journal journal;
    Engine engine;
    engine::Input& input = engine::Input::install(engine);
    engine.scenes().setBuildList({{0, "Old", ""}, {1, "New", ""}});
    engine.scenes().setBuilder([&](Scene& s, const engine::BuildEntry& e, std::string&) {
        SceneObject& root = s.createObject(e.name);
        if (e.name == "Old") {
            auto& spawner = root.addComponent<Spawner>();
            spawner.journal = &journal;
            spawner.generations = GetParam().generations;
        }
        return true;
    });
    ASSERT_TRUE(engine.scenes().loadNow("Old"));
    engine.frame(1.0 / 60.0);
    ASSERT_TRUE(engine.scenes().load("New"));
    engine.frame(1.0 / 60.0);
    // Input walks its joysticks every frame: one freed with its scene shows under the address sanitizer.
    input.queuePointer(0, engine::Input::PointerAction::Down, {10.0f, 10.0f});
    engine.frame(1.0 / 60.0);
    engine.frame(1.0 / 60.0);

    const auto count = [&](const char* entry) {
        return std::count(journal.begin(), journal.end(), std::string(entry));
    };
    EXPECT_EQ(count("spawned.create"),
              GetParam().lifecycles + (GetParam().generations > GetParam().lifecycles ? 1 : 0));
    EXPECT_EQ(count("spawned.activate"), count("spawned.create"));
    EXPECT_EQ(count("spawned.deactivate"), GetParam().lifecycles);
    EXPECT_EQ(count("spawned.destroy"), GetParam().lifecycles);
    EXPECT_EQ(engine.log().count("objects kept being made during its teardown"),
              GetParam().generations > GetParam().lifecycles ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, SpawnDuringTeardown,
    ::testing::Values(SpawnCase{"One", 1, 1}, SpawnCase{"ThreeInARow", 3, 3},
                      // Spawning from every onDestroy for ever: the rounds end, with one line.
                      SpawnCase{"EndlessIsCutShort", 1000, 15}),
    [](const ::testing::TestParamInfo<SpawnCase>& p) { return std::string(p.param.name); });

}  // namespace
