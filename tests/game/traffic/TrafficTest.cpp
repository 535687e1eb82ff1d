#include "tests/game/hazards/HazardRig.h"

#include "engine/core/Time.h"
#include "engine/math/Transform.h"
#include "engine/vehicle/PathFollower.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/traffic/TireRotation.h"
#include "game/traffic/TrafficMovementHandler.h"
#include "game/traffic/trafficcarScript.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

using hazards_test::HazardRig;
using hazards_test::kAway;
using hazards_test::kVolumeSpot;

namespace {

// A traffic vehicle on the volume spot, creeping along +X so it stays over the bodies the tests
// park on it: its path follower, its trigger volume, and its parts' slots under its first child,
// each with a looping default clip.
struct TrafficVehicle {
    engine::SceneObject* root = nullptr;
    engine::PathFollower* path = nullptr;
    std::vector<engine::Animation*> slots;

    TrafficVehicle(HazardRig& rig, int slotCount, bool large) {
        root = &rig.volume("Traffic", "Traffic");
        path = &root->addComponent<engine::PathFollower>();
        path->points = {kVolumeSpot + glm::vec3(0.5f, 0, 0), kVolumeSpot + glm::vec3(1.0f, 0, 0)};
        path->speed = 0.2f;
        path->loop = true;
        path->faceDirection = false;
        engine::SceneObject& parts = root->createChild("Parts");
        for (int i = 0; i < slotCount; ++i) {
            auto& anim = parts.createChild("Slot" + std::to_string(i)).addComponent<engine::Animation>();
            anim.setClip(hazards_test::clip("Move", engine::WrapMode::Loop));
            anim.play();  // added after its object came alive, so it did not start by itself
            slots.push_back(&anim);
        }
        if (large)
            root->addComponent<TrafficMovementHandler>();
        else
            root->addComponent<trafficcarScript>();
    }
    int playing() const {
        int n = 0;
        for (const engine::Animation* a : slots) n += a->isPlaying() ? 1 : 0;
        return n;
    }
};

struct KindCase {
    const char* name;
    int slots;
    bool large;
};

std::ostream& operator<<(std::ostream& os, const KindCase& c) {
    return os << c.name;
}

class TrafficStop : public ::testing::TestWithParam<KindCase> {};

TEST_P(TrafficStop, StandsForThePlayerAndDrivesOnWhenItLeaves) {
    HazardRig rig;
    TrafficVehicle car(rig, GetParam().slots, GetParam().large);
    rig.frames(2);
    ASSERT_EQ(car.playing(), GetParam().slots);
    engine::SceneObject& other = rig.body("OtherCar", "Traffic");
    rig.enter(other);
    EXPECT_FALSE(car.path->paused) << "only the player stops traffic";
    engine::SceneObject& truck = rig.body("Truck", "Player");
    rig.enter(truck);
    EXPECT_TRUE(car.path->paused);
    EXPECT_EQ(car.playing(), 0);
    const glm::vec3 held = car.root->transform().position();
    rig.frames(20);
    EXPECT_EQ(car.root->transform().position(), held);
    rig.leave(truck);
    EXPECT_FALSE(car.path->paused);
    EXPECT_EQ(car.playing(), GetParam().slots);
    rig.frames(5);
    EXPECT_GT(car.root->transform().position().x, held.x);
}

TEST_P(TrafficStop, TheSecondPlayerColliderStillInsideStopsItAgainAtTheNextStep) {
    HazardRig rig;
    TrafficVehicle car(rig, GetParam().slots, GetParam().large);
    engine::SceneObject& cab = rig.body("Cab", "Player");
    engine::SceneObject& trailer = rig.body("Trailer", "Player");
    rig.enter(cab);
    rig.enter(trailer);
    ASSERT_TRUE(car.path->paused);
    // The exit and the next stay come in the same step here; watch what each reaction does.
    cab.transform().setPosition(kAway);
    rig.frames(1);
    EXPECT_TRUE(car.path->paused) << "the stay of the collider still inside comes after the exit";
    EXPECT_EQ(car.playing(), 0);
    rig.leave(trailer);
    EXPECT_FALSE(car.path->paused);
    EXPECT_EQ(car.playing(), GetParam().slots);
}

TEST_P(TrafficStop, APlayerLeavingAMovingVehicleLeavesItMovingAndRestartsItsClips) {
    HazardRig rig;
    TrafficVehicle car(rig, GetParam().slots, GetParam().large);
    engine::SceneObject& truck = rig.body("Truck", "Player");
    rig.enter(truck);
    car.path->resume();  // something else set it going while the player was inside
    for (engine::Animation* a : car.slots) a->play();
    truck.transform().setPosition(kAway);
    rig.frames(1);
    EXPECT_FALSE(car.path->paused);
    EXPECT_EQ(car.playing(), GetParam().slots);
}

TEST_P(TrafficStop, AMissingSlotEndsTheReactionAfterThePause) {
    HazardRig rig;
    TrafficVehicle car(rig, GetParam().slots, GetParam().large);
    car.slots.back()->object().destroy();
    rig.frames(1);
    rig.enter(rig.body("Truck", "Player"));
    EXPECT_TRUE(car.path->paused);
    for (std::size_t i = 0; i + 1 < car.slots.size(); ++i) EXPECT_FALSE(car.slots[i]->isPlaying()) << i;
    EXPECT_TRUE(rig.logged("no animated slot " + std::to_string(GetParam().slots - 1)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TrafficStop,
                         ::testing::Values(KindCase{"car", trafficcarScript::kSlots, false},
                                           KindCase{"large", TrafficMovementHandler::kSlots, true}),
                         [](const ::testing::TestParamInfo<KindCase>& c) {
                             return std::string(c.param.name);
                         });

TEST(TrafficKinds, DriveFourAndTenSlots) {
    EXPECT_EQ(trafficcarScript::kSlots, 4);
    EXPECT_EQ(TrafficMovementHandler::kSlots, 10);
}

struct SpinCase {
    const char* name;
    bool onWayPoint;
    float fixedRate;
    float wheelSpeed;  // m/s of the physics wheel along its forward; negative rolls it backwards
    float timeScale;
};

std::ostream& operator<<(std::ostream& os, const SpinCase& c) {
    return os << c.name;
}

class WheelSpin : public ::testing::TestWithParam<SpinCase> {};

// The physics wheel rolls at the rate its motion implies: a wheel of radius 0.5 moved at v m/s
// turns v * 60 / pi times a minute.
TEST_P(WheelSpin, TurnsAboutItsOwnXAtTheChosenRate) {
    HazardRig rig;
    engine::Scene& scene = rig.engine().scene();
    engine::SceneObject& tyre = scene.createObject("Tyre");
    tyre.transform().setEulerAngles({0.0f, 30.0f, 0.0f});  // the vehicle's heading
    engine::SceneObject& mount = scene.createObject("Mount");
    auto& wheel = mount.addComponent<engine::WheelCollider>();
    wheel.radius = 0.5f;
    auto& mover = mount.addComponent<engine::PathFollower>();
    mover.faceDirection = false;
    mover.loop = false;
    mover.speed = std::abs(GetParam().wheelSpeed);
    mover.points = {glm::vec3(0.0f, 0.0f, GetParam().wheelSpeed >= 0.0f ? 1000.0f : -1000.0f)};
    auto& spin = tyre.addComponent<TireRotation>();
    spin.Wheel = &wheel;
    spin.OnWayPoint = GetParam().onWayPoint;
    spin.SpeedOfTireRot = GetParam().fixedRate;
    rig.engine().time().setTimeScale(GetParam().timeScale);
    rig.frames(3);  // the wheel's rate settles after its first step
    const float rpm = GetParam().onWayPoint ? GetParam().fixedRate : wheel.rpm();
    if (!GetParam().onWayPoint) {
        EXPECT_NEAR(rpm, GetParam().wheelSpeed * 60.0f / glm::pi<float>(), 0.05f);
    }
    const glm::vec3 before = tyre.transform().up();
    const glm::vec3 axle = tyre.transform().right();
    rig.frames(5);
    const double turned = 5 * HazardRig::kFrame * static_cast<double>(GetParam().timeScale) *
                          static_cast<double>(rpm) / 60.0 * 360.0;
    const glm::vec3 after = tyre.transform().up();
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(before, after), -1.0f, 1.0f)));
    EXPECT_NEAR(angle, std::abs(turned), 0.05);
    // A positive turn about X tips the top forward, toward the heading.
    const glm::vec3 heading = glm::vec3(std::sin(glm::radians(30.0f)), 0.0f, std::cos(glm::radians(30.0f)));
    if (turned > 0.5) {
        EXPECT_GT(glm::dot(after, heading), 0.0f);
    }
    if (turned < -0.5) {
        EXPECT_LT(glm::dot(after, heading), 0.0f);
    }
    // Turning about its own X keeps the axle where the vehicle's heading put it.
    EXPECT_NEAR(glm::distance(tyre.transform().right(), axle), 0.0f, 1e-4f);
}

// 900 degrees a second at the default: 90 degrees over five frames of 0.02 s.
INSTANTIATE_TEST_SUITE_P(Rates, WheelSpin,
                         ::testing::Values(SpinCase{"fixedDefault", true, 150.0f, 0.0f, 1.0f},
                                           SpinCase{"fixedIgnoresTheWheel", true, 10.0f, 3.0f, 1.0f},
                                           SpinCase{"physicsWheel", false, 150.0f, 1.0f, 1.0f},
                                           SpinCase{"physicsBackwards", false, 150.0f, -1.0f, 1.0f},
                                           SpinCase{"physicsStill", false, 150.0f, 0.0f, 1.0f},
                                           SpinCase{"paused", true, 150.0f, 0.0f, 0.00001f}),
                         [](const ::testing::TestParamInfo<SpinCase>& c) {
                             return std::string(c.param.name);
                         });

TEST(WheelSpin, StopWayPointHandsTheWheelToThePhysicsForGood) {
    HazardRig rig;
    auto& spin = rig.engine().scene().createObject("Tyre").addComponent<TireRotation>();
    EXPECT_FALSE(spin.OnWayPoint);
    EXPECT_FLOAT_EQ(spin.SpeedOfTireRot, 150.0f);
    spin.OnWayPoint = true;
    EXPECT_TRUE(spin.callOperation("StopWayPoint"));
    EXPECT_FALSE(spin.OnWayPoint);
}

}  // namespace
