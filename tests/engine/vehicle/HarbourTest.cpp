// The harbour is content: content/scenes/Harbour.json, built through the scene loader as a session
// builds it, with vehicles placed on it in code.
#include "VehicleFixture.h"

#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace vehicle_test;
using engine::SceneObject;

namespace {

struct Area {
    std::string what;
    glm::vec3 lo, hi;
};

bool overlap(const Area& a, const glm::vec3& lo, const glm::vec3& hi) {
    for (int i = 0; i < 3; ++i)
        if (a.hi[i] <= lo[i] || hi[i] <= a.lo[i]) return false;
    return true;
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

std::string text(const nlohmann::json& o, const char* key) {
    return o.contains(key) ? o.at(key).get_ref<const std::string&>() : std::string();
}

glm::vec3 vec3(const nlohmann::json& v) {
    return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

// The world box about `at` of a local box turned by `yaw` degrees.
Area turnedBox(std::string what, const glm::vec3& at, float yaw, const glm::vec3& lo, const glm::vec3& hi) {
    const glm::quat turn = engine::math::angleAxis(yaw, {0, 1, 0});
    Area a{std::move(what), glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
        const glm::vec3 p = at + turn * local;
        a.lo = glm::min(a.lo, p);
        a.hi = glm::max(a.hi, p);
    }
    return a;
}

// Where the gameplay scene puts vehicles and bays: every level's spawn points (room for a ship on
// the water, for the trailer truck that takes over at a second spawn on land, else for a truck)
// and its zones (their trigger volumes and a metre about them).
std::vector<Area> levelPlaces() {
    const nlohmann::json scene = readJson(shippedContent() / "scenes/Level1.json");
    std::vector<Area> places;
    for (const auto& root : scene.at("objects")) {
        if (text(root, "name") != "Levels") continue;
        for (const auto& mode : root.at("children"))
            for (const auto& level : mode.value("children", nlohmann::json::array()))
                for (const auto& place : level.value("children", nlohmann::json::array())) {
                    const std::string name = text(place, "name");
                    const bool zone = name.rfind("Zone", 0) == 0;
                    if (!zone && name != "Spawn" && name != "SecondSpawn") continue;
                    const std::string what = text(mode, "name") + "/" + text(level, "name") + "/" + name;
                    const glm::vec3 at = vec3(place.at("transform").at("position"));
                    const float yaw = place.at("transform").at("rotation").at(1).get<float>();
                    glm::vec3 half;
                    float behind = 0.0f;
                    if (zone) {
                        const nlohmann::json prefab = readJson(shippedContent() / text(place, "prefab"));
                        half =
                            vec3(prefab.at("object").at("components").at(0).at("fields").at("size")) * 0.5f +
                            glm::vec3(1.0f);
                    } else {
                        const bool afloat = at.y < 0.0f;
                        half = afloat ? glm::vec3(4, 3, 11) : glm::vec3(2.5f, 3, 5);
                        if (!afloat && name == "SecondSpawn") behind = 9.5f;
                    }
                    places.push_back(
                        turnedBox(what, at, yaw, {-half.x, -3, -half.z - behind}, {half.x, 4, half.z}));
                }
    }
    return places;
}

// What stands on the harbour besides the surfaces vehicles drive and float on has a collider, and
// none of it stands on a road or where a level puts a vehicle or a bay.
TEST(Harbour, DecorationStandsClearOfTheRoadsAndOfEveryLevelsPlaces) {
    VehicleScene w(harbour);
    w.step(1);
    std::vector<Area> clear = levelPlaces();
    ASSERT_GT(clear.size(), 40u) << "the levels' spawn points and zones were read";
    const SceneObject& roads = w.find("/Harbour/Roads");
    for (std::size_t i = 0; i < roads.childCount(); ++i) {
        glm::vec3 lo, hi;
        roads.child(i)->getComponents<engine::Collider>().at(0)->worldBounds(lo, hi);
        clear.push_back({roads.child(i)->path(), lo, hi + glm::vec3(0.0f, 4.0f, 0.0f)});
    }
    std::vector<const SceneObject*> surfaces;
    for (const char* path : {"/Harbour/Ground", "/Harbour/Seabed", "/Harbour/Water", "/Harbour/Roads",
                             "/Harbour/Docks", "/Harbour/Ramps"})
        surfaces.push_back(&w.find(path));
    int decorations = 0;
    w.scene().forEachObject([&](SceneObject& o) {
        for (const SceneObject* s : surfaces)
            if (&o == s || o.isDescendantOf(*s)) return;
        for (const engine::Collider* c : o.getComponents<engine::Collider>()) {
            ++decorations;
            glm::vec3 lo, hi;
            c->worldBounds(lo, hi);
            for (const Area& a : clear)
                EXPECT_FALSE(overlap(a, lo, hi)) << o.path() << " stands in " << a.what;
        }
    });
    EXPECT_GT(decorations, 50) << "the harbour's decoration has its colliders";
}

TEST(Harbour, GroundRoadsAndWaterBehave) {
    VehicleScene w([](engine::Scene& s) {
        harbour(s);
        SceneObject& crate = s.createObject("Crate");
        crate.transform().setPosition({0, 2, 150});  // over the open water
        crate.addComponent<engine::Rigidbody>();
        crate.addComponent<engine::SphereCollider>();
    });
    auto& world = w.scene().system<engine::PhysicsWorld>();
    const auto onRoad = world.raycast({0, 5, -50}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(onRoad.has_value());
    EXPECT_EQ(onRoad->collider->object().tag(), "Road");
    const auto onGrass = world.raycast({100, 5, -150}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(onGrass.has_value());
    EXPECT_EQ(onGrass->collider->object().tag(), "Terren");
    EXPECT_NEAR(onGrass->point.y, 0.0f, 1e-3f);
    w.step(100);
    bool inWater = false;
    for (const auto& o : world.overlaps())
        inWater |= o.volume->object().tag() == "Water" && o.other->object().name() == "Crate";
    EXPECT_TRUE(inWater);
}

TEST(Harbour, TruckDrivesDownTheMainRoad) {
    VehicleScene w([](engine::Scene& s) {
        harbour(s);
        engine::VehicleFactory::spawn(s, definition("truck"), "Vehicle", {0, 1.6f, -150});
    });
    w.step(50);
    auto& truck = part<engine::VehicleController>(w.find("/Vehicle"));
    truck.throttle = 1.0f;
    w.step(275);  // 5.5 s: a truck takes about 8 s to 50 km/h
    EXPECT_GT(w.find("/Vehicle").transform().position().z, -130.0f);
    EXPECT_NEAR(engine::math::deltaAngle(w.find("/Vehicle").transform().eulerAngles().z, 0.0f), 0.0f, 2.0f);
}

// The shipped jet ski's water tag and the harbour's water volume are both content; they must meet.
TEST(Harbour, JetSkiFloatsOnTheHarbourWaterAndRunsAhead) {
    VehicleScene w([](engine::Scene& s) {
        harbour(s);
        engine::VehicleFactory::spawn(s, definition("jetSki"), "Vehicle", {0, 0, 150});
    });
    w.step(200);
    SceneObject& ski = w.find("/Vehicle");
    ASSERT_TRUE(part<engine::VehicleController>(ski).inWater());
    EXPECT_NEAR(ski.transform().position().y, -1.0f, 0.6f) << "the water's top is at y = -1";
    part<engine::VehicleController>(ski).throttle = 1.0f;
    w.step(100);
    EXPECT_GT(ski.transform().position().z, 155.0f);
    EXPECT_NEAR(ski.transform().position().y, -1.0f, 0.6f);
}

}  // namespace
