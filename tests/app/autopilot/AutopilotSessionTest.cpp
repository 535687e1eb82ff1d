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
#include "game/levels/LevelsArchitecture.h"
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

}  // namespace

TEST(AutopilotLevels, TheTargetIsTheFirstGateOrRingElseTheZoneShown) {
    struct Case {
        std::int32_t mode, level;
        LevelView::Target kind;
        const char* name;
    };
    const Case cases[] = {
        {0, 1, LevelView::Target::Zone, "Zone0"},  {0, 2, LevelView::Target::Gate, "Gate0"},
        {0, 4, LevelView::Target::Ring, "Ring0"},  {0, 9, LevelView::Target::Landing, "LandingZone"},
        {1, 3, LevelView::Target::Ring, "Ring0"},
    };
    for (const Case& c : cases) {
        auto session = atLevel(c.mode, c.level, "targets");
        for (int i = 0; i < 10; ++i) session->frame();
        const LevelView view(session->engine());
        const engine::SceneObject* target = view.target();
        ASSERT_NE(target, nullptr) << c.mode << ":" << c.level;
        EXPECT_EQ(view.targetKind(), c.kind) << c.mode << ":" << c.level;
        EXPECT_EQ(target->name(), c.name) << c.mode << ":" << c.level;
        EXPECT_EQ(view.levelNumber(), c.level);
    }
}

// Level 1's truck faces its bay 27 m ahead. The route stops short of it for 2 s, backs up 7 m and
// then parks in the bay.
TEST(AutopilotLevels, FollowsARouteThatWaitsAndBacksUpBeforeItParks) {
    auto session = atLevel(0, 1, "route");
    LevelView view(session->engine());
    auto& route = view.level()->object().addComponent<AutopilotRoute>();
    route.waypoints = {waypointAt(0, -45, false, 2.0f), waypointAt(0, -52, true), waypointAt(0, -33)};
    route.cruiseSpeed = 20.0f;

    std::ostringstream table;
    autopilot::PlayThrough play(*session, table);
    double stillAtWait = 0.0, closestToWait = 1e9, closestBehind = 1e9;
    bool backedUp = false;
    play.onFrame([&] {
        const engine::SceneObject* truck = view.vehicle();
        if (!truck) return;
        const glm::vec3 at = truck->transform().position();
        const float speed = truck->getComponent<engine::VehicleController>()->forwardSpeed();
        if (distanceOnTheGround(at, route.waypoints[0].position) < 2.0f && std::fabs(speed) < 0.3f)
            stillAtWait += session->options().frameTime;
        closestToWait = std::min<double>(closestToWait, distanceOnTheGround(at, route.waypoints[0].position));
        closestBehind = std::min<double>(closestBehind, distanceOnTheGround(at, route.waypoints[1].position));
        backedUp = backedUp || speed < -0.5f;
    });
    const autopilot::LevelResult result = play.playLevel(0, 1);
    EXPECT_TRUE(result.completed) << table.str();
    EXPECT_LT(closestToWait, 1.5);
    EXPECT_GE(stillAtWait, 2.0) << "held still at the waiting point";
    EXPECT_TRUE(backedUp) << "reached the second point in reverse";
    EXPECT_LT(closestBehind, 1.5);
}

// A car stopped across the truck's way: the truck stops short of it, and drives on to its bay
// once the car has gone. A car that gives way to the truck does not hold it up.
TEST(AutopilotLevels, WaitsForTrafficAheadAndGoesOnWhenItHasGone) {
    auto session = atLevel(0, 1, "traffic");
    engine::SceneObject* car = session->engine().findPath("/Levels/Mode0/Level01/Traffic/Car0");
    ASSERT_NE(car, nullptr);
    // Stopped but not giving way (a car that gives way halts its path follower).
    car->getComponent<engine::PathFollower>()->speed = 0.0f;
    car->transform().setPosition({0.0f, 0.0f, -42.0f});

    std::ostringstream table;
    autopilot::PlayThrough play(*session, table);
    LevelView view(session->engine());
    double closest = 1e9, waited = 0.0;
    float slowest = 0.0f;
    play.onFrame([&] {
        const engine::SceneObject* truck = view.vehicle();
        if (!truck || !car->alive()) return;
        const glm::vec3 at = truck->transform().position();
        const float speed = truck->getComponent<engine::VehicleController>()->forwardSpeed();
        if (car->transform().position().z < -40.0f) {
            closest = std::min<double>(closest, distanceOnTheGround(at, car->transform().position()));
            if (std::fabs(speed) < 0.2f) waited += session->options().frameTime;
            slowest = std::min(slowest, speed);
        }
        // After 8 s of waiting the car drives off sideways.
        if (waited > 8.0) car->transform().setPosition({-60.0f, 0.0f, -20.0f});
    });
    const autopilot::LevelResult result = play.playLevel(0, 1);
    EXPECT_TRUE(result.completed) << table.str();
    EXPECT_GT(waited, 8.0) << "stood still while the car was there";
    EXPECT_GT(closest, 4.0) << "stopped short of the car";
    EXPECT_GT(slowest, -0.5f) << "waiting for traffic is no reason to back off";
}

// A route out over the quay edge into the sea: the truck stops on the quay instead.
TEST(AutopilotLevels, StopsShortOfTheQuayEdge) {
    auto session = atLevel(0, 1, "edge");
    LevelView view(session->engine());
    auto& route = view.level()->object().addComponent<AutopilotRoute>();
    route.waypoints = {waypointAt(20, -45), waypointAt(20, 140)};
    std::ostringstream table;
    autopilot::PlayThrough play(*session, table);
    double furthest = -1e9;
    play.onFrame([&] {
        if (const engine::SceneObject* truck = view.vehicle())
            furthest = std::max<double>(furthest, truck->transform().position().z);
        if (session->engine().time().time() > 40.0) play.stopWhen([] { return true; });
    });
    play.playLevel(0, 1);
    EXPECT_FALSE(view.ended()) << "the level did not fail in the water:\n" << table.str();
    EXPECT_GT(furthest, 80.0) << "it drove toward the edge";
    EXPECT_LT(furthest, 100.0) << "the quay ends at z = 100";
}

TEST(AutopilotLevels, DrivesPastTrafficThatGivesWay) {
    auto session = atLevel(0, 1, "giving-way");
    engine::SceneObject* car = session->engine().findPath("/Levels/Mode0/Level01/Traffic/Car0");
    ASSERT_NE(car, nullptr);
    car->getComponent<engine::PathFollower>()->paused = true;
    car->transform().setPosition({0.0f, 0.0f, -42.0f});
    std::ostringstream table;
    autopilot::PlayThrough play(*session, table);
    const autopilot::LevelResult result = play.playLevel(0, 1);
    EXPECT_TRUE(result.completed) << table.str();
    EXPECT_LT(result.timeUsed, 15.0) << "no wait for a car that waits for the truck";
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
