// The autopilot in the shipped gameplay scene: what it reads as a level's target, a route with a
// wait and a backing-up leg followed through the controls, traffic ahead waited for, and the same
// level played twice ending on the same world, frame for frame.
#include "app/autopilot/LevelView.h"
#include "app/autopilot/PlayThrough.h"
#include "app/autopilot/WorldHash.h"
#include "app/runner/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PersistentStore.h"
#include "engine/vehicle/PathFollower.h"
#include "engine/vehicle/VehicleController.h"
#include "game/autopilot/AutopilotRoute.h"
#include "game/levels/Checkpoint.h"
#include "game/levels/CheckpointCollection.h"
#include "game/levels/LevelsArchitecture.h"
#include "game/navigation/TimeScript.h"
#include "game/state/GameConstants.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using autopilot::LevelView;

namespace {

// A session started at a level, as --level and --autoplay MODE:N start one.
std::unique_ptr<runner::GameSession> atLevel(std::int32_t mode, std::int32_t level, const std::string& name,
                                             std::uint64_t seed = 1) {
    runner::SessionOptions options;
    options.contentRoot = std::string(PORTSIDE_SOURCE_DIR) + "/content";
    options.dataDir = std::filesystem::temp_directory_path() / ("portside-autopilot-" + name);
    options.seed = seed;
    options.startScene = "Level1";
    std::filesystem::remove_all(options.dataDir);
    auto session = std::make_unique<runner::GameSession>(options);
    GameConstants::ModeId = mode;
    session->store().setInt(Keys::kSelectedLevel, level);
    std::string error;
    EXPECT_TRUE(session->start(error)) << error;
    return session;
}

float distanceOnTheGround(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

RouteWaypoint waypointAt(float x, float z, bool reverse = false, float wait = 0.0f) {
    RouteWaypoint w;
    w.position = {x, 1.5f, z};
    w.reverse = reverse;
    w.wait = wait;
    return w;
}

// The gameplay scene at level 1 of mode 0 made into a test ground on the main road (no decoration
// stands on a road): the level's own objects hidden but its first zone, the truck put at `truckAt`
// facing +z, the zone at `zoneAt`, the level's route replaced by the test's, its countdown long.
struct TestGround {
    std::unique_ptr<runner::GameSession> session;
    engine::SceneObject* truck = nullptr;
    engine::SceneObject* zone = nullptr;
    AutopilotRoute* route = nullptr;
};

TestGround testGround(const std::string& name, glm::vec3 truckAt, glm::vec3 zoneAt) {
    TestGround ground;
    ground.session = atLevel(0, 1, name);
    LevelView view(ground.session->engine());
    LevelsArchitecture* level = view.level();
    EXPECT_NE(level, nullptr);
    if (!level) return ground;
    engine::SceneObject& levelObject = level->object();
    ground.zone = level->ParkingObjects.empty() ? nullptr : level->ParkingObjects[0].get();
    for (std::size_t i = 0; i < levelObject.childCount(); ++i) {
        engine::SceneObject* child = levelObject.child(i);
        if (child && child != ground.zone) child->setActive(false);
    }
    level->timerval = 600.0f;
    if (auto* clock = ground.session->engine().findPath("/GamePlay")) {
        if (auto* countdown = clock->getComponent<TimeScript>()) countdown->TimerVal = 600.0f;
    }
    ground.truck = level->vehicle.empty() ? nullptr : level->vehicle[0].get();
    EXPECT_NE(ground.truck, nullptr);
    EXPECT_NE(ground.zone, nullptr);
    if (!ground.truck || !ground.zone) return ground;
    ground.truck->transform().setPosition(truckAt);
    ground.truck->transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    ground.zone->transform().setPosition(zoneAt);
    ground.zone->transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    ground.route = levelObject.getComponent<AutopilotRoute>();
    if (!ground.route) ground.route = &levelObject.addComponent<AutopilotRoute>();
    ground.route->waypoints.clear();
    ground.route->secondStage.clear();
    ground.route->cruiseSpeed = 20.0f;
    return ground;
}

// A car standing on the road at `at`: traffic as the autopilot sees it, by its tag.
engine::SceneObject& parkedCar(runner::GameSession& session, glm::vec3 at, bool givingWay) {
    engine::SceneObject& car = session.engine().scene().createObject("TestCar");
    car.setTag("Traffic");
    car.transform().setPosition(at);
    car.addComponent<engine::PathFollower>().paused = givingWay;
    return car;
}

}  // namespace

TEST(AutopilotLevels, TheTargetIsTheFirstGateOrRingStillToPassElseTheZoneShown) {
    TestGround ground = testGround("targets", {0, 1.5f, -150}, {0, 1.5f, -120});
    ASSERT_NE(ground.zone, nullptr);
    engine::SceneObject& levelObject = *ground.zone->parent();
    engine::SceneObject& ring = levelObject.createChild("TestRing");
    ring.addComponent<CheckpointCollection>();
    engine::SceneObject& gate = levelObject.createChild("TestGate");
    gate.addComponent<Checkpoint>();
    ground.session->frame();
    const LevelView view(ground.session->engine());
    struct Case {
        bool ringShown, gateShown;
        LevelView::Target kind;
        const engine::SceneObject* target;
    };
    const Case cases[] = {
        {true, true, LevelView::Target::Ring, &ring},
        {false, true, LevelView::Target::Gate, &gate},
        {false, false, LevelView::Target::Zone, ground.zone},
    };
    for (const Case& c : cases) {
        ring.setActive(c.ringShown);
        gate.setActive(c.gateShown);
        EXPECT_EQ(view.target(), c.target) << c.ringShown << c.gateShown;
        EXPECT_EQ(view.targetKind(), c.kind) << c.ringShown << c.gateShown;
    }
    ground.zone->setActive(false);
    EXPECT_EQ(view.target(), nullptr) << "nothing shown, nothing to head for";
    EXPECT_EQ(view.levelNumber(), 1);
}

// The truck faces its bay 30 m ahead. The route stops short of it for 2 s, backs up 7 m and then
// parks in the bay.
TEST(AutopilotLevels, FollowsARouteThatWaitsAndBacksUpBeforeItParks) {
    TestGround ground = testGround("route", {0, 1.5f, -150}, {0, 1.5f, -120});
    ASSERT_NE(ground.route, nullptr);
    AutopilotRoute& route = *ground.route;
    route.waypoints = {waypointAt(0, -135, false, 2.0f), waypointAt(0, -142, true), waypointAt(0, -120)};

    std::ostringstream table;
    autopilot::PlayThrough play(*ground.session, table);
    double stillAtWait = 0.0, closestToWait = 1e9, closestBehind = 1e9;
    bool backedUp = false;
    const double frameTime = ground.session->options().frameTime;
    play.onFrame([&] {
        const glm::vec3 at = ground.truck->transform().position();
        const float speed = ground.truck->getComponent<engine::VehicleController>()->forwardSpeed();
        const float toWait = distanceOnTheGround(at, route.waypoints[0].position);
        if (toWait < 2.5f && std::fabs(speed) < 0.3f) stillAtWait += frameTime;
        closestToWait = std::min(closestToWait, static_cast<double>(toWait));
        closestBehind = std::min(closestBehind,
                                 static_cast<double>(distanceOnTheGround(at, route.waypoints[1].position)));
        backedUp = backedUp || speed < -0.5f;
    });
    const autopilot::LevelResult result = play.playLevel(0, 1);
    EXPECT_TRUE(result.completed) << table.str();
    EXPECT_LT(closestToWait, 2.5);
    EXPECT_GE(stillAtWait, 2.0) << "held still at the waiting point";
    EXPECT_TRUE(backedUp) << "reached the second point in reverse";
    EXPECT_LT(closestBehind, 2.5);
}

// A car stopped across the truck's way: the truck stops short of it, and drives on to its bay
// once the car has gone. A car that gives way to the truck does not hold it up.
TEST(AutopilotLevels, WaitsForTrafficAheadAndGoesOnWhenItHasGone) {
    TestGround ground = testGround("traffic", {0, 1.5f, -150}, {0, 1.5f, -110});
    ASSERT_NE(ground.truck, nullptr);
    engine::SceneObject& car = parkedCar(*ground.session, {0, 0, -130}, false);

    std::ostringstream table;
    autopilot::PlayThrough play(*ground.session, table);
    double closest = 1e9, waited = 0.0;
    float slowest = 0.0f;
    play.onFrame([&] {
        const glm::vec3 at = ground.truck->transform().position();
        const float speed = ground.truck->getComponent<engine::VehicleController>()->forwardSpeed();
        if (car.transform().position().x == 0.0f) {
            closest =
                std::min(closest, static_cast<double>(distanceOnTheGround(at, car.transform().position())));
            if (std::fabs(speed) < 0.2f) waited += ground.session->options().frameTime;
            slowest = std::min(slowest, speed);
        }
        // After 8 s of waiting the car drives off the road.
        if (waited > 8.0) car.transform().setPosition({-60.0f, 0.0f, -130.0f});
    });
    const autopilot::LevelResult result = play.playLevel(0, 1);
    EXPECT_TRUE(result.completed) << table.str();
    EXPECT_GT(waited, 8.0) << "stood still while the car was there";
    EXPECT_GT(closest, 4.0) << "stopped short of the car";
    EXPECT_GT(slowest, -0.5f) << "waiting for traffic is no reason to back off";
}

TEST(AutopilotLevels, DrivesPastTrafficThatGivesWay) {
    TestGround ground = testGround("giving-way", {0, 1.5f, -150}, {0, 1.5f, -110});
    ASSERT_NE(ground.truck, nullptr);
    parkedCar(*ground.session, {0, 0, -130}, true);
    std::ostringstream table;
    autopilot::PlayThrough play(*ground.session, table);
    const autopilot::LevelResult result = play.playLevel(0, 1);
    EXPECT_TRUE(result.completed) << table.str();
    EXPECT_LT(result.timeUsed, 25.0) << "no wait for a car that waits for the truck";
}

// A route across the quay road and over the quay edge (z = 100) into the sea, clear of the slipway
// at x = 0: the truck stops on the quay instead.
TEST(AutopilotLevels, StopsShortOfTheQuayEdge) {
    TestGround ground = testGround("edge", {15, 1.5f, 30}, {0, 1.5f, -150});
    ASSERT_NE(ground.route, nullptr);
    ground.route->waypoints = {waypointAt(15, 140)};
    std::ostringstream table;
    autopilot::PlayThrough play(*ground.session, table);
    LevelView view(ground.session->engine());
    double furthest = -1e9;
    play.onFrame([&] {
        furthest = std::max(furthest, static_cast<double>(ground.truck->transform().position().z));
        if (ground.session->engine().time().time() > 40.0) play.stopWhen([] { return true; });
    });
    play.playLevel(0, 1);
    EXPECT_FALSE(view.ended()) << "the level did not fail in the water:\n" << table.str();
    EXPECT_GT(furthest, 80.0) << "it drove toward the edge";
    EXPECT_LT(furthest, 100.0) << "the quay ends at z = 100";
}

// Every body's place and turn hashed each frame: the same level autoplayed twice with the same seed
// gives the same chain, frame for frame.
TEST(AutopilotDeterminism, TheSameLevelPlayedTwiceEndsTheSameFrameForFrame) {
    struct Case {
        std::int32_t mode, level;
    };
    for (const Case c : {Case{0, 3}, Case{0, 9}, Case{1, 6}}) {
        auto run = [&](const std::string& name) {
            auto session = atLevel(c.mode, c.level, name);
            std::ostringstream table;
            autopilot::PlayThrough play(*session, table);
            autopilot::WorldHash hash;
            std::vector<std::uint64_t> chain;
            play.onFrame([&] { chain.push_back(hash.add(session->engine().scene())); });
            EXPECT_TRUE(play.playLevel(c.mode, c.level).completed) << table.str();
            return chain;
        };
        const std::vector<std::uint64_t> first = run("first"), second = run("second");
        ASSERT_GT(first.size(), 300u);
        ASSERT_EQ(first.size(), second.size()) << c.mode << ":" << c.level;
        for (std::size_t i = 0; i < first.size(); ++i)
            ASSERT_EQ(first[i], second[i]) << c.mode << ":" << c.level << " frame " << i;
    }
}

TEST(AutopilotDeterminism, TheHashSeesABodyMovedByTheSmallestStep) {
    auto session = atLevel(0, 1, "hash");
    for (int i = 0; i < 5; ++i) session->frame();
    const std::uint64_t before = autopilot::WorldHash::of(session->engine().scene());
    engine::SceneObject* truck = LevelView(session->engine()).vehicle();
    ASSERT_NE(truck, nullptr);
    glm::vec3 at = truck->transform().position();
    at.x = std::nextafter(at.x, 1e9f);
    truck->transform().setPosition(at);
    EXPECT_NE(autopilot::WorldHash::of(session->engine().scene()), before);
}
