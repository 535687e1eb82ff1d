// The ferry mode's levels as content: each level's autopilot line is read against the shipped
// gameplay scene. The line starts at the level's spawn point, runs on ground or water its vehicle
// can use and clear of everything solid, passes every gate and ring in the order the level shows
// them, comes to rest in each parking zone in turn, and the countdown leaves room to drive it.
#include "app/runner/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/store/PersistentStore.h"
#include "engine/vehicle/WorldLimits.h"
#include "game/autopilot/AutopilotRoute.h"
#include "game/levels/CheckpointCollection.h"
#include "game/levels/CheckpointController.h"
#include "game/levels/LevelsArchitecture.h"
#include "game/levels/RingCollisionEnabler.h"
#include "game/state/GameConstants.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ferry_routes {

using engine::SceneObject;

enum class Medium { Road, Water, Air };

struct Box {
    std::string what;
    glm::vec3 lo, hi;
};

struct RouteCase {
    int level;
    Medium medium;
};

std::string nameOf(const ::testing::TestParamInfo<RouteCase>& info) {
    char name[16];
    std::snprintf(name, sizeof name, "Level%02d", info.param.level);
    return name;
}

constexpr float kSampleStep = 0.5f;         // metres between the points checked along the line
constexpr float kTightestCountdown = 1.3f;  // the countdown over the time the line takes at its speeds
constexpr float kLongestCountdown = 600.0f;
// A parking bar fills in about 1.7 s of physics steps; a little more, for the vehicle settling.
constexpr float kZoneSeconds = 2.5f;

// The heights a vehicle's body sweeps on each medium; colliders outside them are surfaces (the
// ground and the roads under a car, the sea bed under a ship) or overhead.
glm::vec2 bandOf(Medium m) {
    return m == Medium::Water ? glm::vec2(-1.5f, 0.0f) : glm::vec2(0.3f, 3.0f);
}

bool insideXZ(const Box& b, const glm::vec3& p, float margin = 0.0f) {
    return p.x > b.lo.x - margin && p.x < b.hi.x + margin && p.z > b.lo.z - margin && p.z < b.hi.z + margin;
}

class FerryModeRoute : public ::testing::TestWithParam<RouteCase> {
protected:
    void SetUp() override {
        runner::SessionOptions options;
        options.contentRoot = PORTSIDE_SOURCE_DIR "/content";
        // A folder of its own: ctest runs the tests of one level side by side.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string folder = std::string("portside-route-") + test->name() + "-" + test->value_param();
        for (char& c : folder)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
        options.dataDir = dataDir_ = std::filesystem::temp_directory_path() / folder;
        std::filesystem::remove_all(options.dataDir);
        session_ = std::make_unique<runner::GameSession>(options);
        std::string error;
        ASSERT_TRUE(session_->start(error)) << error;
        GameConstants::ModeId = 1;
        session_->store().setInt("Selected_level", GetParam().level);
        session_->engine().scenes().loadNow("Level1");
        // Past the jet ski's delayed set-up, so every level names the vehicle it drives.
        for (int frame = 0; frame < 180; ++frame) session_->frame();
        char name[16];
        std::snprintf(name, sizeof name, "Level%02d", GetParam().level);
        levelPath_ = std::string("/Levels/Mode1/") + name;
    }
    void TearDown() override {
        session_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    SceneObject& at(const std::string& path) {
        SceneObject* o = session_->engine().findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    SceneObject& level() { return at(levelPath_); }
    LevelsArchitecture& architecture() { return level().require<LevelsArchitecture>(); }
    AutopilotRoute& route() { return level().require<AutopilotRoute>(); }

    static Box boundsOf(const engine::Collider& c) {
        Box b{c.object().path(), {}, {}};
        c.worldBounds(b.lo, b.hi);
        return b;
    }
    static Box triggerOf(const SceneObject& o) {
        const auto colliders = o.getComponents<engine::Collider>();
        if (colliders.empty()) throw std::runtime_error(o.path() + " has no trigger");
        return boundsOf(*colliders.front());
    }

    // Everything solid the vehicle's body could meet: the world's colliders (both decoration sets,
    // since either may be shown) and the level's own props, less the surfaces it drives on.
    std::vector<Box> obstacles(Medium m) {
        std::vector<Box> out;
        const glm::vec2 band = bandOf(m);
        const SceneObject& world = at("/World");
        session_->engine().scene().forEachObject([&](SceneObject& o) {
            if (!o.isDescendantOf(world) && !o.isDescendantOf(level())) return;
            if (m == Medium::Road && o.compareTag("Ramp")) return;
            for (const engine::Collider* c : o.getComponents<engine::Collider>()) {
                if (c->isTrigger) continue;
                const Box b = boundsOf(*c);
                if (b.hi.y > band.x && b.lo.y < band.y) out.push_back(b);
            }
        });
        return out;
    }

    // The drivable area a point must lie over, shrunk by the vehicle's half width.
    Box surface(Medium m) {
        if (m == Medium::Water) return triggerOf(at("/World/Harbour/Water"));
        if (m == Medium::Road) return triggerOf(at("/World/Harbour/Ground"));
        const auto& limits = at("/World/Limits").require<engine::WorldLimits>();
        return {"the world's limits", limits.center - limits.size * 0.5f, limits.center + limits.size * 0.5f};
    }

    static float halfWidthOf(const SceneObject& vehicle) {
        const Box b = boundsOf(*vehicle.getComponents<engine::Collider>().front());
        return 0.5f * std::min(b.hi.x - b.lo.x, b.hi.z - b.lo.z);
    }

    // The line from a spawn point through the waypoints, as points kSampleStep apart; each sample
    // remembers the waypoint it is heading for.
    struct Sample {
        glm::vec3 p;
        std::size_t towards;
    };
    static std::vector<Sample> sampled(const glm::vec3& start, const std::vector<RouteWaypoint>& line) {
        std::vector<Sample> out{{start, 0}};
        glm::vec3 from = start;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const glm::vec3 to = line[i].position;
            const float length = glm::length(glm::vec2(to.x - from.x, to.z - from.z));
            const int steps = std::max(1, static_cast<int>(std::ceil(length / kSampleStep)));
            for (int s = 1; s <= steps; ++s)
                out.push_back({from + (to - from) * (float(s) / float(steps)), i});
            from = to;
        }
        return out;
    }

    // Seconds the line takes at its cruise speed, waits included: less than any driver needs, since
    // the caps only slow it down.
    static float idealSeconds(const glm::vec3& start, const std::vector<RouteWaypoint>& line, float cruise) {
        float seconds = 0.0f;
        glm::vec3 from = start;
        for (const RouteWaypoint& w : line) {
            seconds += glm::length(w.position - from) / (cruise / 3.6f) + w.wait;
            from = w.position;
        }
        return seconds;
    }

    void expectClearAndSupported(const std::vector<Sample>& samples, Medium m, float halfWidth,
                                 const std::vector<Box>& solid, const std::string& stage) {
        const Box ground = surface(m);
        const float inset = m == Medium::Air ? 0.0f : halfWidth;
        int faults = 0;
        for (const Sample& s : samples) {
            if (faults > 3) break;
            if (!insideXZ(ground, s.p, -inset)) {
                ADD_FAILURE() << stage << " leaves " << ground.what << " at (" << s.p.x << ", " << s.p.z
                              << ") on the way to waypoint " << s.towards;
                ++faults;
            }
            if (m == Medium::Air) continue;
            for (const Box& b : solid)
                if (insideXZ(b, s.p, halfWidth)) {
                    ADD_FAILURE() << stage << " runs into " << b.what << " at (" << s.p.x << ", " << s.p.z
                                  << ") on the way to waypoint " << s.towards;
                    ++faults;
                    break;
                }
        }
    }

    // Each target's trigger is crossed, and after the one before it.
    void expectPassedInOrder(const std::vector<Sample>& samples,
                             const std::vector<const SceneObject*>& targets, const std::string& stage) {
        std::size_t from = 0;
        for (const SceneObject* target : targets) {
            const Box b = triggerOf(*target);
            std::size_t hit = from;
            while (hit < samples.size() && !insideXZ(b, samples[hit].p)) ++hit;
            ASSERT_LT(hit, samples.size())
                << stage << " misses " << target->path() << (from > 0 ? " after the target before it" : "");
            from = hit;
        }
    }

    // Each zone, in turn, holds the vehicle long enough for its bar to fill: a wait there, or a run
    // through it slow enough; and the line ends in the last one.
    static void expectRestsInZones(const glm::vec3& start, const std::vector<RouteWaypoint>& line,
                                   float cruise, const std::vector<const SceneObject*>& zones,
                                   const std::string& stage) {
        ASSERT_FALSE(line.empty()) << stage << " has no waypoints";
        const std::vector<Sample> samples = sampled(start, line);
        std::size_t from = 0;
        for (const SceneObject* zone : zones) {
            const Box b = triggerOf(*zone);
            std::size_t first = from;
            while (first < samples.size() && !insideXZ(b, samples[first].p)) ++first;
            ASSERT_LT(first, samples.size()) << stage << " never reaches " << zone->path();
            float seconds = 0.0f;
            std::size_t last = first;
            for (; last < samples.size() && insideXZ(b, samples[last].p); ++last) {
                const RouteWaypoint& w = line[samples[last].towards];
                const float kmh = w.speed > 0.0f ? std::min(w.speed, cruise) : cruise;
                seconds += kSampleStep / (kmh / 3.6f);
                if (last + 1 == samples.size() || samples[last + 1].towards != samples[last].towards)
                    if (insideXZ(b, w.position)) seconds += w.wait;
            }
            EXPECT_GE(seconds, kZoneSeconds) << stage << " stays " << seconds << " s in " << zone->path();
            from = last;
        }
        EXPECT_TRUE(insideXZ(triggerOf(*zones.back()), line.back().position))
            << stage << " comes to rest outside " << zones.back()->path();
    }

    static std::vector<const SceneObject*> gatesOf(const engine::Ref<SceneObject>& group) {
        std::vector<const SceneObject*> out;
        if (!group) return out;
        for (const auto& gate : group->require<CheckpointController>().CheckpointsList)
            out.push_back(&gate->object());
        return out;
    }

    // The rings in the order each one opens the next.
    static std::vector<const SceneObject*> ringChain(const engine::Ref<SceneObject>& rings) {
        std::vector<const SceneObject*> out;
        if (!rings || rings->childCount() == 0) return out;
        const SceneObject* ring = rings->child(0);
        while (ring && out.size() <= rings->childCount()) {
            out.push_back(ring);
            if (const auto* water = ring->getComponent<RingCollisionEnabler>())
                ring = water->nextRing.get();
            else if (const auto* road = ring->getComponent<CheckpointCollection>())
                ring = road->lastRing ? nullptr : road->nextRing.get();
            else
                ring = nullptr;
        }
        EXPECT_EQ(out.size(), rings->childCount())
            << rings->path() << ": the chain does not open every ring once";
        return out;
    }

    std::unique_ptr<runner::GameSession> session_;
    std::filesystem::path dataDir_;
    std::string levelPath_;
};

TEST_P(FerryModeRoute, TheLineRunsClearOnItsMediumFromTheSpawnPoint) {
    LevelsArchitecture& a = architecture();
    const Medium m = GetParam().medium;
    const std::vector<Box> solid = obstacles(m);
    ASSERT_GT(solid.size(), m == Medium::Road ? 50u : 10u) << "the harbour's colliders were read";
    const SceneObject& first = *a.SetVehicle();
    expectClearAndSupported(sampled(a.truckspawn->transform().position(), route().waypoints), m,
                            halfWidthOf(first), solid, "the line");
    if (a.MidTrailer) {
        const SceneObject& second = *a.vehicle.at(2);
        expectClearAndSupported(sampled(a.trailertruckspawn->transform().position(), route().secondStage), m,
                                halfWidthOf(second), solid, "the second stage");
    }
}

TEST_P(FerryModeRoute, TheLinePassesEveryGateAndRingInOrder) {
    LevelsArchitecture& a = architecture();
    std::vector<const SceneObject*> firstTargets = gatesOf(a.CheckpointObjects.at(0));
    const std::vector<const SceneObject*> rings = ringChain(a.Rings);
    firstTargets.insert(firstTargets.end(), rings.begin(), rings.end());
    const auto line = sampled(a.truckspawn->transform().position(), route().waypoints);
    expectPassedInOrder(line, firstTargets, "the line");
    if (a.MidTrailer) {
        ASSERT_EQ(a.CheckpointObjects.size(), 2u);
        expectPassedInOrder(sampled(a.trailertruckspawn->transform().position(), route().secondStage),
                            gatesOf(a.CheckpointObjects.at(1)), "the second stage");
    }
}

TEST_P(FerryModeRoute, TheLineComesToRestInEveryZoneInTurn) {
    LevelsArchitecture& a = architecture();
    std::vector<const SceneObject*> zones;
    for (const auto& z : a.ParkingObjects) zones.push_back(z.get());
    ASSERT_FALSE(zones.empty());
    if (!a.MidTrailer) {
        EXPECT_TRUE(route().secondStage.empty()) << "a one-stage level has no second line";
        expectRestsInZones(a.truckspawn->transform().position(), route().waypoints, route().cruiseSpeed,
                           zones, "the line");
        return;
    }
    expectRestsInZones(a.truckspawn->transform().position(), route().waypoints, route().cruiseSpeed,
                       {zones.front()}, "the first stage");
    expectRestsInZones(a.trailertruckspawn->transform().position(), route().secondStage, route().cruiseSpeed,
                       {zones.begin() + 1, zones.end()}, "the second stage");
}

TEST_P(FerryModeRoute, TheCountdownLeavesRoomToDriveTheLine) {
    LevelsArchitecture& a = architecture();
    const AutopilotRoute& r = route();
    ASSERT_GT(r.cruiseSpeed, 0.0f);
    float least = idealSeconds(a.truckspawn->transform().position(), r.waypoints, r.cruiseSpeed);
    if (a.MidTrailer)
        least += idealSeconds(a.trailertruckspawn->transform().position(), r.secondStage, r.cruiseSpeed);
    EXPECT_GE(a.timerval, kTightestCountdown * least) << "the line alone takes " << least << " s";
    EXPECT_LE(a.timerval, kLongestCountdown);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, FerryModeRoute,
                         ::testing::Values(RouteCase{1, Medium::Road}, RouteCase{2, Medium::Road},
                                           RouteCase{3, Medium::Water}, RouteCase{4, Medium::Road},
                                           RouteCase{5, Medium::Water}, RouteCase{6, Medium::Road},
                                           RouteCase{7, Medium::Water}, RouteCase{8, Medium::Air},
                                           RouteCase{9, Medium::Road}, RouteCase{10, Medium::Road},
                                           RouteCase{11, Medium::Water}),
                         nameOf);

}  // namespace ferry_routes
