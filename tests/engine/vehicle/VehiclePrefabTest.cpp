// The shipped vehicle prefabs on flat ground, loaded as a session loads them: each physics wheel
// its controller makes from the definition is drawn, once, with the prefab's own wheel look.
#include "app/runner/GameSession.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDefinitions.h"
#include "engine/vehicle/WheelCollider.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kContent = PORTSIDE_SOURCE_DIR "/content";

// The prefabs under content/prefabs/vehicles whose root drives with a VehicleController.
std::vector<std::string> drivenPrefabs() {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "prefabs/vehicles")) {
        std::ifstream in(entry.path());
        // parse throws on malformed JSON, and this runs while gtest is still listing the tests, so
        // a broken prefab file stops the listing itself instead of failing a single test.
        const nlohmann::json prefab = nlohmann::json::parse(in);
        // A prefab with no "components" falls back to an empty array and is simply not listed.
        for (const auto& c : prefab["object"].value("components", nlohmann::json::array()))
            if (c["type"] == "VehicleController") found.push_back(entry.path().stem().string());
    }
    // directory_iterator gives no fixed order, so sorting keeps the test order the same on every
    // machine.
    std::sort(found.begin(), found.end());
    return found;
}

class VehiclePrefab : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string error;
        if (!session_.start(error)) throw std::runtime_error(error);
        // Doubled braces come out of fmt::format as single ones, and the lone {} takes the
        // prefab's name. The ground box is 1 high and centred at y = -0.5, so its top lies at y =
        // 0 and the vehicle starts 2 above it.
        const std::string scene = fmt::format(R"({{"objects": [
  {{"name": "Ground", "tag": "Terren", "transform": {{"position": [0, -0.5, 0]}},
   "components": [{{"type": "BoxCollider", "fields": {{"size": [200, 1, 200]}}}}]}},
  {{"prefab": "prefabs/vehicles/{}.json", "name": "Vehicle", "transform": {{"position": [0, 2, 0]}}}}]}})",
                                              GetParam());
        engine::SceneManager& scenes = session_.engine().scenes();
        scenes.setBuildList({{0, "Prefab", ""}});
        // The builder is kept by the scene manager and runs later, inside loadNow, so it holds its
        // own copy of the scene text. It must be set before loadNow(0), because the build entry
        // names no scene file.
        scenes.setBuilder([this, scene](engine::Scene& s, const engine::BuildEntry&, std::string& why) {
            return session_.loader().buildFromText(s, scene, GetParam(), why);
        });
        if (!scenes.loadNow(0)) throw std::runtime_error("the prefab scene was not built");
    }
    void TearDown() override { std::filesystem::remove_all(session_.options().dataDir); }

    engine::SceneObject& vehicle() {
        engine::SceneObject* v = session_.engine().scene().findPath("/Vehicle");
        if (!v) throw std::logic_error("the prefab scene has no vehicle");
        return *v;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) session_.frame();
    }
    engine::Scene& scene() { return session_.engine().scene(); }

private:
    // Static because it runs while session_ is being initialised. The name of a parameterised test
    // contains a '/', which would nest the folder, so it is replaced. Each prefab thus gets a data
    // folder of its own.
    static runner::SessionOptions options() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        runner::SessionOptions o;
        o.contentRoot = kContent;
        o.dataDir = std::filesystem::temp_directory_path() / ("portside-vehicle-prefab-" + name);
        o.frameTime = 0.02;
        return o;
    }

    runner::GameSession session_{options()};
};

TEST_P(VehiclePrefab, DrawsEachPhysicsWheelOnceWithItsLook) {
    // At a frameTime of 0.02, 30 frames add up to 0.6, which gives the controller time to make its
    // wheels and their visuals.
    frames(30);
    auto* controller = vehicle().getComponent<engine::VehicleController>();
    ASSERT_NE(controller, nullptr);
    const engine::VehicleDefinition& definition = controller->activeDefinition();
    ASSERT_EQ(controller->wheels().size(), definition.wheels.size());

    // A water vehicle needs no wheel look, so the test ends here. With the size check above, this
    // also means its definition lists no wheels.
    if (definition.kind == engine::VehicleKind::Water) {
        EXPECT_TRUE(controller->wheels().empty());
        return;
    }
    ASSERT_FALSE(definition.wheels.empty());
    // A missing look and a look without a MeshRenderer both end as a null lookRenderer, so the
    // assertion below covers both and look can be dereferenced after it.
    const engine::SceneObject* look = controller->wheelLook.get();
    const auto* lookRenderer = look ? look->getComponent<engine::MeshRenderer>() : nullptr;
    ASSERT_NE(lookRenderer, nullptr) << "a road vehicle names the look of its wheels";
    EXPECT_FALSE(look->activeInHierarchy()) << "the look itself is never drawn";

    std::set<const engine::SceneObject*> visuals;
    for (engine::WheelCollider* wheel : controller->wheels()) {
        engine::SceneObject* visual = wheel->visual.get();
        ASSERT_NE(visual, nullptr) << wheel->object().path();
        EXPECT_TRUE(visual->activeInHierarchy()) << visual->path();
        EXPECT_TRUE(visual->isDescendantOf(wheel->object())) << visual->path();
        const auto* drawn = visual->getComponent<engine::MeshRenderer>();
        ASSERT_NE(drawn, nullptr) << visual->path();
        EXPECT_EQ(drawn->model(), lookRenderer->model()) << visual->path();
        EXPECT_TRUE(drawn->materials() == lookRenderer->materials()) << visual->path();
        // The look is scaled by the wheel's radius: a look with a y scale of 1 on a wheel of
        // radius 0.4 must end at 0.4 in the world, whatever the parents' scales are.
        EXPECT_FLOAT_EQ(visual->transform().lossyScale().y, wheel->radius * look->transform().localScale().y);
        visuals.insert(visual);
    }
    EXPECT_EQ(visuals.size(), controller->wheels().size()) << "one visual a wheel";

    int drawnWheels = 0;
    // This searches the whole vehicle and not just the wheels' visuals, so a wheel mesh left in
    // the prefab body is counted too: four wheels plus one such mesh give 5 and fail. The inactive
    // look is not counted.
    scene().forEachObject([&](engine::SceneObject& o) {
        const auto* r = o.getComponent<engine::MeshRenderer>();
        if (r && o.isDescendantOf(vehicle()) && o.activeInHierarchy() && r->model() == lookRenderer->model())
            ++drawnWheels;
    });
    EXPECT_EQ(drawnWheels, static_cast<int>(definition.wheels.size()))
        << "no wheel drawn twice, none left out";
}

// The file stem becomes part of the test name, and gtest accepts only letters, digits and
// underscores there, so a prefab file with a dash in its name cannot be listed.
INSTANTIATE_TEST_SUITE_P(Shipped, VehiclePrefab, ::testing::ValuesIn(drivenPrefabs()),
                         [](const auto& p) { return p.param; });

}  // namespace
