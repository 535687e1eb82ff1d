// What the player sees of the wheels: each WheelCollider's visual sits where the simulation puts
// the wheel, steers with it and rolls as the wheel turns.
#include "VehicleFixture.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/math/MathUtil.h"
#include "engine/vehicle/WheelCollider.h"
#include "engine/vehicle/WheelVisual.h"
#include "tests/engine/math/MathTestUtil.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <set>
#include <stdexcept>

using namespace vehicle_test;
using engine::SceneObject;
using engine::WheelCollider;
using engine::math::test::near;
using engine::math::test::sameRotation;

namespace {

SceneObject& visualOf(const WheelCollider& wheel) {
    SceneObject* v = wheel.visual.get();
    if (!v) throw std::logic_error("wheel " + wheel.object().path() + " has no visual");
    return *v;
}

// The visual's axle (its own X) in the vehicle's axes: turned toward -Z as the wheel steers right.
float steerDegrees(const SceneObject& vehicle, const SceneObject& visual) {
    const glm::vec3 axle = vehicle.transform().inverseTransformDirection(visual.transform().right());
    return glm::degrees(std::atan2(-axle.z, axle.x));
}

// How far the visual has rolled about its axle, read from its up axis in the vehicle's axes
// (for a wheel that does not steer): forward rolling takes up toward +Z.
float rollDegrees(const SceneObject& vehicle, const SceneObject& visual) {
    const glm::vec3 up = vehicle.transform().inverseTransformDirection(visual.transform().up());
    return glm::degrees(std::atan2(up.z, up.y));
}

TEST(WheelVisual, EveryWheelOfAFactoryVehicleIsDrawnOnItsOwnVisual) {
    VehicleScene w = onFlatGround("tank");
    w.step(1);
    const auto& wheels = controllerOf(w).wheels();
    ASSERT_EQ(wheels.size(), 10u);
    std::set<const SceneObject*> seen;
    for (WheelCollider* wheel : wheels) {
        SceneObject& visual = visualOf(*wheel);
        EXPECT_EQ(visual.transform().parent(), &wheel->object().transform());
        EXPECT_TRUE(visual.activeInHierarchy());
        const auto* renderer = visual.getComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_GE(renderer->materialCount(), 1u);
        EXPECT_TRUE(near(visual.transform().localScale(), glm::vec3(wheel->radius), 1e-6f));
        seen.insert(&visual);
    }
    EXPECT_EQ(seen.size(), wheels.size()) << "no two wheels share a visual";
}

TEST(WheelVisual, SitsOnTheSuspensionWhereTheSimulationPutsTheWheel) {
    VehicleScene w = onFlatGround("truck");
    w.step(80);
    for (WheelCollider* wheel : controllerOf(w).wheels()) {
        const SceneObject& visual = visualOf(*wheel);
        ASSERT_TRUE(wheel->isGrounded());
        EXPECT_TRUE(near(visual.transform().position(), wheel->wheelPosition(), 1e-4f));
        EXPECT_TRUE(sameRotation(visual.transform().rotation(), wheel->wheelRotation()));
        // Below its mount by the compressed suspension, resting on the ground.
        const float drop = wheel->transform().position().y - visual.transform().position().y;
        EXPECT_GT(drop, 0.05f);
        EXPECT_LE(drop, wheel->suspensionRestLength + 1e-3f);
        EXPECT_NEAR(visual.transform().position().y - wheel->radius, wheel->contactPoint().y, 1e-3f);
    }
}

TEST(WheelVisual, FrontVisualsTurnWithTheSteeringAndTheRearStaysStraight) {
    for (float steering : {1.0f, -1.0f}) {
        VehicleScene w = onFlatGround("truck", 30.0f);
        w.step(40);
        engine::VehicleController& truck = controllerOf(w);
        truck.steering = steering;
        w.step(3);
        const float full = truck.activeDefinition().maxSteerAngle;
        for (WheelCollider* wheel : truck.wheels()) {
            const float expected = wheel->steer ? full * steering : 0.0f;
            EXPECT_NEAR(steerDegrees(w.find("/Vehicle"), visualOf(*wheel)), expected, 0.5f)
                << wheel->object().name() << " steering " << steering;
        }
    }
}

TEST(WheelVisual, RollsForwardAsFarAsTheGroundGoesBy) {
    VehicleScene w = onFlatGround("truck");
    w.step(40);
    engine::VehicleController& truck = controllerOf(w);
    truck.throttle = 0.6f;
    w.step(100);
    SceneObject& vehicle = w.find("/Vehicle");
    for (WheelCollider* wheel : truck.wheels()) {
        if (wheel->drive) continue;  // an undriven wheel rolls at the ground's pace, without spin
        const float before = rollDegrees(vehicle, visualOf(*wheel));
        const float speed = truck.forwardSpeed();
        w.step(1);
        const float turned = engine::math::deltaAngle(before, rollDegrees(vehicle, visualOf(*wheel)));
        const float expected = glm::degrees(speed * 0.02f / wheel->radius);
        ASSERT_GT(expected, 5.0f) << "fast enough to see the roll";
        EXPECT_NEAR(turned, expected, expected * 0.1f) << wheel->object().name();
    }
}

// A wheel no simulation drives (a kinematic vehicle, a car moved along a path) hangs at its rest
// length and rolls at the rate its motion implies.
TEST(WheelVisual, AWheelOnItsOwnHangsAtRestAndRollsWithItsMotion) {
    VehicleScene w([](engine::Scene& s) {
        SceneObject& car = s.createObject("Car");
        car.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
        SceneObject& mount = car.createChild("Wheel");
        mount.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
        auto& wheel = mount.addComponent<WheelCollider>();
        wheel.radius = 0.5f;
        wheel.suspensionRestLength = 0.3f;
        engine::WheelVisual::attach(wheel, nullptr);
    });
    SceneObject& car = w.find("/Car");
    const WheelCollider& wheel = part<WheelCollider>(w.find("/Car/Wheel"));
    w.step(1);
    EXPECT_TRUE(near(visualOf(wheel).transform().position(),
                     wheel.transform().position() - glm::vec3(0, 0.3f, 0), 1e-5f));
    constexpr float kStep = 0.1f;  // metres along the car's own forward (+X in the world) per physics step
    float before = rollDegrees(car, visualOf(wheel));
    for (int i = 0; i < 5; ++i) {
        car.transform().translate({0.0f, 0.0f, kStep});
        w.step(1);
        const float after = rollDegrees(car, visualOf(wheel));
        EXPECT_NEAR(engine::math::deltaAngle(before, after), glm::degrees(kStep / 0.5f), 0.05f)
            << "step " << i;
        before = after;
    }
    EXPECT_TRUE(near(visualOf(wheel).transform().position(),
                     wheel.transform().position() - glm::vec3(0, 0.3f, 0), 1e-5f));
}

}  // namespace
