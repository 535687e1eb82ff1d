/*
 * Runs shipped levels in a GameSession and checks two things about the minimap: the target it
 * marks at each stage, and the layer its plan gives to known places in the harbour. The fixture
 * starts the level named by the Route and stops it afterwards. The route test first confirms the
 * objective, then puts the vehicle on one destination after another and reads the map's target
 * each time. The harbour test reuses the fixture but reads the plan without confirming anything.
 */
#include "app/runner/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/MiniMapPlan.h"
#include "engine/store/PersistentStore.h"
#include "game/gameplay/Gameplay_Script_Handler.h"
#include "game/state/GameConstants.h"
#include "tests/support/ShippedLevel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kMap = "/HUD/VehicleMap/View";  // the map every land and sea level shows

struct Route {
    const char* name;
    int mode, level;
    // The destinations in the order the level shows them; each but the last is reached by putting
    // the vehicle on it.
    std::vector<const char*> destinations;
};

// gtest finds this overload by its name and uses it to print the case in failure messages.
void PrintTo(const Route& route, std::ostream* out) {
    *out << route.name;
}

// The shipped gameplay scene, one level played from its objective's OK, as a player would.
class MapDestination : public ::testing::TestWithParam<Route> {
protected:
    void SetUp() override {
        std::string error;
        session_ = testsupport::startShippedLevel(GetParam().mode, GetParam().level,
                                                  "portside-map-" + std::string(GetParam().name), error);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use session_
        // without checking it.
        ASSERT_TRUE(session_) << error;
    }
    void TearDown() override { testsupport::stopShippedLevel(session_); }

    engine::Engine& engine() { return session_->engine(); }
    void seconds(double s) { testsupport::runSeconds(*session_, s); }
    engine::SceneObject& at(const std::string& path) { return testsupport::objectAt(*session_, path); }
    // Must return void, because the ASSERT macros leave the function with a plain return.
    void confirmObjective() {
        ASSERT_TRUE(testsupport::waitForObjective(*session_)) << "no objective within 20 s";
        at("/GamePlay").require<Gameplay_Script_Handler>().Ok_dailoug_pressed();
        // Lets the level run on for half a second after the OK before the first target is read.
        seconds(0.5);
    }
    // Gives the target's full scene path, or "none" when the map has no target, so a mismatch
    // reads clearly in the failure text.
    std::string destination() {
        const engine::SceneObject* d = at(kMap).require<engine::MiniMap>().destination.get();
        return d ? d->path() : "none";
    }

    std::unique_ptr<runner::GameSession> session_;
};

TEST_P(MapDestination, TheMapMarksEachTargetOfTheLevelInTurn) {
    confirmObjective();
    // `Vehicle` is read only after the objective has been confirmed.
    engine::SceneObject* vehicle = at("/GamePlay").require<Gameplay_Script_Handler>().Vehicle.get();
    ASSERT_NE(vehicle, nullptr);
    const std::vector<const char*>& route = GetParam().destinations;
    for (std::size_t i = 0; i < route.size(); ++i) {
        ASSERT_EQ(destination(), route[i]) << "target " << i;
        if (i + 1 == route.size()) break;
        glm::vec3 on = at(route[i]).transform().position();
        // Takes only x and z from the target and keeps the vehicle's own height, so the move does
        // not sink or lift it.
        on.y = vehicle->transform().position().y;
        vehicle->transform().setPosition(on);
        seconds(3.0);  // long enough to fill a parking bar
    }
}

// A route of n targets is checked n times and driven n - 1 times: "CheckpointsThenBays" has five
// targets, so four moves of 3 seconds each. "OneBay" and "LandingPad" only check the first target.
INSTANTIATE_TEST_SUITE_P(
    Levels, MapDestination,
    ::testing::Values(Route{"OneBay", 0, 1, {"/Levels/Mode0/Level01/Zone0"}},
                      Route{"CheckpointsThenBays",
                            0,
                            2,
                            {"/Levels/Mode0/Level02/Checkpoints/Gate0",
                             "/Levels/Mode0/Level02/Checkpoints/Gate1",
                             "/Levels/Mode0/Level02/Checkpoints/Gate2", "/Levels/Mode0/Level02/Zone0",
                             "/Levels/Mode0/Level02/Zone1"}},
                      Route{"WaterRingsThenBerth",
                            0,
                            4,
                            {"/Levels/Mode0/Level04/Rings/Ring0", "/Levels/Mode0/Level04/Rings/Ring1",
                             "/Levels/Mode0/Level04/Rings/Ring2", "/Levels/Mode0/Level04/Rings/Ring3",
                             "/Levels/Mode0/Level04/Zone0"}},
                      Route{"LandingPad", 0, 9, {"/Levels/Mode0/Level09/LandingZone"}}),
    [](const auto& p) { return std::string(p.param.name); });

using Layer = engine::MiniMapPlan::Layer;

// A suite of its own, so the harbour check runs for its own level and not once for every route
// above.
class HarbourPlan : public MapDestination {};

// The shipped harbour as the map draws it: what stands where in the world, in its layer.
TEST_P(HarbourPlan, EachPlaceOfTheHarbourIsInItsLayer) {
    const engine::MiniMapPlan plan =
        engine::MiniMapPlan::of(engine().scene(), at(kMap).require<engine::MiniMap>());
    struct Case {
        const char* what;
        glm::vec2 at;  // world (x, z)
        // Empty means that the plan has nothing at that point.
        std::optional<Layer> layer;
    };
    // Some points form pairs across a border: x 60 and x 0 at z -100 are yard and main road, so a
    // road must win over the ground around it.
    const Case cases[] = {
        {"the harbour basin", {0, 150}, Layer::Water},
        {"the outer harbour", {-100, 240}, Layer::Water},
        {"the yard", {60, -100}, Layer::Ground},
        {"a dock", {-80, 120}, Layer::Ground},
        {"the main road", {0, -100}, Layer::Road},
        {"the cross road", {60, -20}, Layer::Road},
        {"the quay road", {-60, 90}, Layer::Road},
        {"a warehouse", {-70, -66}, Layer::Building},
        {"the west breakwater", {-150, 215}, Layer::Building},
        {"a lamp post's foot, no landmark", {8.5f, -170}, Layer::Ground},
        {"inland, past the fence", {0, -300}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Adds the place's name to a failure, which would otherwise show only the two layers.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plan.layerAt(c.at), c.layer);
    }
    // The car's position is read from the running scene, not written down here, and its height is
    // dropped because the plan works in world x and z.
    const glm::vec3 car = at("/Levels/Mode0/Level01/Traffic/Car0").transform().position();
    EXPECT_EQ(plan.layerAt({car.x, car.z}), Layer::Road) << "traffic on its road is no building";
}

// The destination list can stay empty because the harbour test never reads it.
INSTANTIATE_TEST_SUITE_P(Level, HarbourPlan, ::testing::Values(Route{"Mode0Level1", 0, 1, {}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
