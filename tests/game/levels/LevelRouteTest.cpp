// The shipped levels checked against their own driving lines: every checkpoint, ring and zone
// lies on the line in the order the level shows them, the line ends inside the last zone, it runs
// over ground or water its vehicle can use and clear of everything solid, and the countdown leaves
// room for the line driven at its own speeds. A content fault here is a level the autopilot (or a
// player following the arrow) cannot finish.
#include "app/runner/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/autopilot/AutopilotRoute.h"
#include "game/levels/Checkpoint.h"
#include "game/levels/CheckpointCollection.h"
#include "game/levels/CheckpointController.h"
#include "game/levels/LevelsArchitecture.h"
#include "game/levels/Parking.h"
#include "game/levels/RingCollisionEnabler.h"
#include "game/state/GameConstants.h"
#include "tests/support/ShippedLevel.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace level_route {

constexpr float kSampleStep = 0.25f;     // m along the line
constexpr float kRoadClearance = 1.0f;   // m a road vehicle's line keeps from anything solid
constexpr float kWaterClearance = 2.5f;  // m a hull's line keeps
constexpr float kKerbHeight = 0.35f;     // boxes lower than this are driven over or are ground
constexpr float kWaterSurface = -1.0f;
constexpr float kCountdownMargin = 1.3f;  // the countdown against the line driven at its own speeds
constexpr float kLongestCountdown = 600.0f;

// A box collider in the world, flattened to the ground plane: centre, two horizontal axes and
// their half-lengths, and its height range.
struct FlatBox {
    glm::vec2 centre{0.0f};
    glm::vec2 axis[2];
    float half[2]{0.0f, 0.0f};
    float bottom = 0.0f, top = 0.0f;
    std::string path;

    bool contains(glm::vec3 p, float margin = 0.0f) const {
        const glm::vec2 d = glm::vec2(p.x, p.z) - centre;
        for (int i = 0; i < 2; ++i)
            if (std::fabs(glm::dot(d, axis[i])) > half[i] + margin) return false;
        return true;
    }
};

FlatBox flatten(const engine::SceneObject& object, const engine::BoxCollider& box) {
    const glm::mat4 m = object.transform().localToWorld();
    const glm::vec3 centre = glm::vec3(m * glm::vec4(box.center, 1.0f));
    FlatBox out;
    out.centre = {centre.x, centre.z};
    out.path = object.path();
    // The two columns that lie most nearly flat are the box's ground axes; the third is its height.
    int up = 0;
    for (int c = 1; c < 3; ++c)
        if (std::fabs(m[c].y) / glm::length(glm::vec3(m[c])) >
            std::fabs(m[up].y) / glm::length(glm::vec3(m[up])))
            up = c;
    int k = 0;
    for (int c = 0; c < 3; ++c) {
        const glm::vec3 column(m[c]);
        const float extent = glm::length(column) * box.size[c] * 0.5f;
        if (c == up) {
            out.bottom = centre.y - extent;
            out.top = centre.y + extent;
            continue;
        }
        out.axis[k] = glm::normalize(glm::vec2(column.x, column.z));
        out.half[k] = extent;
        ++k;
    }
    return out;
}

std::optional<FlatBox> triggerOf(const engine::SceneObject* object) {
    if (!object) return std::nullopt;
    const auto* box = object->getComponent<engine::BoxCollider>();
    if (!box) return std::nullopt;
    return flatten(*object, *box);
}

// Everything solid that stands where a vehicle goes: static, not a trigger.
void collectSolids(const engine::SceneObject& object, std::vector<FlatBox>& out) {
    if (!object.getComponent<engine::Rigidbody>())
        for (const engine::BoxCollider* box : object.getComponents<engine::BoxCollider>())
            if (!box->isTrigger) out.push_back(flatten(object, *box));
    for (std::size_t i = 0; i < object.childCount(); ++i) collectSolids(*object.child(i), out);
}

// One target of a stage and the chain it belongs to (targets of a chain come in order).
struct Target {
    std::string chain;
    FlatBox box;
};

std::vector<glm::vec3> sampled(const std::vector<RouteWaypoint>& line) {
    std::vector<glm::vec3> out;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const glm::vec3 a = line[i].position, b = line[i + 1].position;
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / kSampleStep)));
        for (int s = 0; s < steps; ++s) out.push_back(a + (b - a) * (static_cast<float>(s) / steps));
    }
    if (!line.empty()) out.push_back(line.back().position);
    return out;
}

// Seconds the line takes at its own speeds (each leg at its cap, or the cruise speed), with its waits.
float drivingSeconds(const std::vector<RouteWaypoint>& line, float cruiseKmh) {
    float seconds = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        seconds += line[i].wait;
        if (i == 0) continue;
        const float kmh = line[i].speed > 0.0f ? std::min(line[i].speed, cruiseKmh) : cruiseKmh;
        seconds += glm::length(line[i].position - line[i - 1].position) / (kmh / 3.6f);
    }
    return seconds;
}

struct RouteCase {
    int mode;
    int level;
};

std::string levelPath(const RouteCase& c) {
    const std::string number = (c.level < 10 ? "0" : "") + std::to_string(c.level);
    return "/Levels/Mode" + std::to_string(c.mode) + "/Level" + number;
}

class LevelRoute : public ::testing::TestWithParam<RouteCase> {
protected:
    void SetUp() override {
        std::string error;
        session_ = testsupport::startShippedLevel(
            GetParam().mode, GetParam().level,
            "portside-route-" + std::to_string(GetParam().mode) + "-" + std::to_string(GetParam().level),
            error);
        ASSERT_TRUE(session_) << error;
        level_ = session_->engine().findPath(levelPath(GetParam()));
        ASSERT_NE(level_, nullptr) << levelPath(GetParam());
        arch_ = level_->getComponent<LevelsArchitecture>();
        route_ = level_->getComponent<AutopilotRoute>();
        ASSERT_NE(arch_, nullptr);
        ASSERT_NE(route_, nullptr) << levelPath(GetParam()) << " has no driving line";
    }
    void TearDown() override { testsupport::stopShippedLevel(session_); }

    engine::SceneObject* at(const std::string& path) { return session_->engine().findPath(path); }
    bool flies() const {
        return arch_->vehicle.size() > 0 && arch_->vehicle[0] && arch_->vehicle[0]->name() == "Helicopter";
    }

    std::vector<Target> gates() {
        std::vector<Target> out;
        for (const auto& group : arch_->CheckpointObjects) {
            if (!group) continue;
            const auto& controller = group->require<CheckpointController>();
            for (const auto& gate : controller.CheckpointsList)
                out.push_back({group->name(), *triggerOf(&gate->object())});
            EXPECT_EQ(controller.CheckpointsList.size() + 1, group->childCount())
                << group->path() << ": every gate is in the chain (besides the arrow)";
        }
        return out;
    }

    // The rings from Ring0 along their next-ring links; a link to a zone ends the chain.
    std::vector<Target> rings() {
        std::vector<Target> out;
        if (!arch_->Rings) return out;
        const engine::SceneObject* ring = arch_->Rings->findChild("Ring0");
        while (ring && ring->parent() == arch_->Rings.get()) {
            out.push_back({"Rings", *triggerOf(ring)});
            const engine::SceneObject* next = nullptr;
            if (const auto* water = ring->getComponent<RingCollisionEnabler>()) next = water->nextRing.get();
            if (const auto* road = ring->getComponent<CheckpointCollection>())
                next = road->lastRing ? nullptr : road->nextRing.get();
            ring = next;
            if (out.size() > arch_->Rings->childCount()) break;
        }
        EXPECT_EQ(out.size(), arch_->Rings->childCount()) << "every ring is reached from Ring0";
        return out;
    }

    std::vector<Target> zones(std::size_t from, std::size_t to) {
        std::vector<Target> out;
        for (std::size_t i = from; i < to && i < arch_->ParkingObjects.size(); ++i) {
            const auto box = triggerOf(arch_->ParkingObjects[i].get());
            EXPECT_TRUE(box) << "zone " << i << " has a trigger box";
            if (box) out.push_back({"Zones", *box});
        }
        return out;
    }

    // Each target is crossed by the line, each chain's targets in order, and the line ends in the last.
    void checkTargets(const std::vector<RouteWaypoint>& line, const std::vector<Target>& targets,
                      const std::string& stage) {
        ASSERT_GE(line.size(), 2u) << stage << ": a line of at least two points";
        const std::vector<glm::vec3> samples = sampled(line);
        std::vector<std::pair<std::string, std::size_t>> lastCrossing;
        for (const Target& t : targets) {
            std::size_t from = 0;
            for (const auto& [chain, index] : lastCrossing)
                if (chain == t.chain) from = index;
            std::size_t hit = samples.size();
            for (std::size_t s = from; s < samples.size() && hit == samples.size(); ++s)
                if (t.box.contains(samples[s])) hit = s;
            EXPECT_LT(hit, samples.size())
                << stage << ": the line misses " << t.box.path << " (or reaches it before the one before it)";
            std::erase_if(lastCrossing, [&](const auto& e) { return e.first == t.chain; });
            lastCrossing.emplace_back(t.chain, std::min(hit + 1, samples.size()));
        }
    }

    void checkEndsIn(const std::vector<RouteWaypoint>& line, const engine::SceneObject* zone,
                     const std::string& stage) {
        const auto box = triggerOf(zone);
        ASSERT_TRUE(box) << stage << ": its last zone has a trigger box";
        EXPECT_TRUE(box->contains(line.back().position)) << stage << ": the line ends outside " << box->path;
    }

    // Over the ground (or the water) the whole way, and clear of everything solid that stands there.
    void checkSurface(const std::vector<RouteWaypoint>& line, bool water, const std::string& stage) {
        std::vector<FlatBox> solids;
        collectSolids(*at("/World"), solids);
        collectSolids(*level_, solids);
        const FlatBox ground = *triggerOf(at("/World/Harbour/Ground"));
        const FlatBox sea = *triggerOf(at("/World/Harbour/Water"));
        for (const glm::vec3& p : sampled(line)) {
            if (water) {
                ASSERT_TRUE(sea.contains(p, -kWaterClearance))
                    << stage << ": off the water at " << p.x << ", " << p.z;
            } else {
                ASSERT_TRUE(ground.contains(p, -kRoadClearance))
                    << stage << ": off the ground at " << p.x << ", " << p.z;
            }
            for (const FlatBox& solid : solids) {
                const bool stands =
                    water ? solid.top > kWaterSurface - 1.0f && solid.bottom < kWaterSurface + 2.0f
                          : solid.top > kKerbHeight && solid.bottom < 2.5f;
                if (!stands || solid.path == ground.path) continue;
                ASSERT_FALSE(solid.contains(p, water ? kWaterClearance : kRoadClearance))
                    << stage << ": the line runs into " << solid.path << " at " << p.x << ", " << p.z;
            }
        }
    }

    std::unique_ptr<runner::GameSession> session_;
    engine::SceneObject* level_ = nullptr;
    LevelsArchitecture* arch_ = nullptr;
    AutopilotRoute* route_ = nullptr;
};

TEST_P(LevelRoute, PassesEveryTargetInOrderAndEndsInTheLastZone) {
    const auto& parking = arch_->ParkingObjects;
    ASSERT_FALSE(parking.empty());
    for (std::size_t i = 0; i < parking.size(); ++i)
        if (const auto* p = parking[i] ? parking[i]->getComponent<Parking>() : nullptr) {
            EXPECT_EQ(p->last, i + 1 == parking.size())
                << parking[i]->path() << ": only the final zone is the last";
        }
    if (arch_->MidShip) {
        // The truck's line ends in the first zone; the ship's runs the rings to the berth.
        std::vector<Target> first = gates();
        for (const Target& z : zones(0, 1)) first.push_back(z);
        checkTargets(route_->waypoints, first, "first stage");
        checkEndsIn(route_->waypoints, parking.front().get(), "first stage");
        std::vector<Target> second = rings();
        for (const Target& z : zones(1, parking.size())) second.push_back(z);
        checkTargets(route_->secondStage, second, "second stage");
        checkEndsIn(route_->secondStage, parking.back().get(), "second stage");
        return;
    }
    EXPECT_TRUE(route_->secondStage.empty()) << "a one-vehicle level has one line";
    std::vector<Target> targets = gates();
    for (const Target& r : rings()) targets.push_back(r);
    for (const Target& z : zones(0, parking.size())) targets.push_back(z);
    checkTargets(route_->waypoints, targets, "line");
    checkEndsIn(route_->waypoints, parking.back().get(), "line");
}

TEST_P(LevelRoute, RunsOverGroundOrWaterItsVehicleCanUse) {
    if (flies()) {
        EXPECT_GT(route_->altitude, 0.0f) << "a flight has a cruising height";
        return;
    }
    const bool ship = arch_->leveltype == LevelType::ship;
    if (arch_->MidShip) {
        checkSurface(route_->waypoints, false, "first stage");
        checkSurface(route_->secondStage, true, "second stage");
        return;
    }
    checkSurface(route_->waypoints, ship, "line");
}

TEST_P(LevelRoute, CountdownLeavesRoomForTheLineAtItsOwnSpeeds) {
    const float seconds = drivingSeconds(route_->waypoints, route_->cruiseSpeed) +
                          drivingSeconds(route_->secondStage, route_->cruiseSpeed);
    EXPECT_GT(route_->cruiseSpeed, 0.0f);
    EXPECT_GE(arch_->timerval, kCountdownMargin * seconds) << "the line alone takes " << seconds << " s";
    EXPECT_LE(arch_->timerval, kLongestCountdown);
}

std::vector<RouteCase> modeZero() {
    std::vector<RouteCase> out;
    for (int level = 1; level <= 11; ++level) out.push_back({0, level});
    return out;
}

std::string caseName(const ::testing::TestParamInfo<RouteCase>& param) {
    return "Level" + std::to_string(param.param.level);
}

INSTANTIATE_TEST_SUITE_P(Mode0, LevelRoute, ::testing::ValuesIn(modeZero()), caseName);

}  // namespace level_route
