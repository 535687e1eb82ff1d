/*
 * Covers two ways a body's pose can go wrong: values that are not finite, and a sleeping body
 * whose surroundings change without it noticing. The first test feeds a floating crate NaN or
 * infinity and expects it back at its last finite pose, with one log line however often it recurs.
 * The others let a crate fall asleep, then take away its support or push a ramp into it, and
 * expect it to react. Every frame is one physics step, so the step counts are exact.
 */
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace physics_test;
using engine::SceneObject;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// What sends a floating crate at (0, 5, 0) nowhere.
enum class Fault { NaNVelocity, InfiniteForce, GameWritesNaN, GameWritesInfinity };

struct FaultCase {
    const char* name;
    Fault fault;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class NonFinitePose : public ::testing::TestWithParam<FaultCase> {};

// The first two faults enter through the body and spoil the pose only once a step integrates them;
// the last two write the bad position straight into the transform.
void apply(Fault fault, engine::Rigidbody& body) {
    switch (fault) {
        case Fault::NaNVelocity:
            body.setVelocity({0.0f, kNaN, 0.0f});
            break;
        case Fault::InfiniteForce:
            body.addForce({kInf, 0.0f, 0.0f});
            break;
        case Fault::GameWritesNaN:
            body.transform().setPosition({kNaN, 5.0f, 0.0f});
            break;
        case Fault::GameWritesInfinity:
            body.transform().setPosition({0.0f, -kInf, 0.0f});
            break;
    }
}

TEST_P(NonFinitePose, TheBodyGoesBackToItsLastFinitePoseAndTheWorldSaysSoOnce) {
    PhysicsScene w([](engine::Scene& s) {
        // Without gravity the crate stays at (0, 5, 0), so the pose it must return to is known
        // exactly.
        makeBody(box(s, "Crate", {0, 5, 0}, {1, 1, 1}, "Crate")).useGravity = false;
        makeBody(box(s, "Bystander", {10, 5, 0}, {1, 1, 1}, "Bystander")).useGravity = false;
    });
    SceneObject& crate = w.find("/Crate");
    auto& body = part<engine::Rigidbody>(crate);
    // Finite steps first, so there is a good pose to go back to.
    w.step(2);
    // At 1 m/s the bystander rises about 0.06 m over the three rounds of 0.02 s, which the check
    // on its height relies on.
    part<engine::Rigidbody>(w.find("/Bystander")).setVelocity({0.0f, 1.0f, 0.0f});
    // Repeating the fault shows that recovery works again after a recovery, and gives the log the
    // chance to repeat itself.
    for (int round = 0; round < 3; ++round) {
        apply(GetParam().fault, body);
        w.step();
        const glm::vec3 p = crate.transform().position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "round " << round;
        EXPECT_NEAR(glm::length(p - glm::vec3(0, 5, 0)), 0.0f, 1e-4f) << "round " << round;
        const glm::quat r = crate.transform().rotation();
        // The absolute value is needed because q and -q are the same rotation.
        EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-4f) << "round " << round;
        EXPECT_TRUE(std::isfinite(body.velocity().x) && std::isfinite(body.velocity().y))
            << "put back at rest";
    }
    EXPECT_EQ(
        w.engine.log().count("physics: /Crate reached a non-finite pose; put back at its last finite pose"),
        1u);
    EXPECT_GT(w.find("/Bystander").transform().position().y, 5.0f) << "the rest of the world went on";
    // Left alone, it stays where it was put back.
    w.step(5);
    // Five steps last 0.1 s, so even a leftover speed of a few mm/s would carry it past this
    // tolerance.
    EXPECT_NEAR(glm::length(crate.transform().position() - glm::vec3(0, 5, 0)), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Physics, NonFinitePose,
                         ::testing::Values(FaultCase{"NaNVelocity", Fault::NaNVelocity},
                                           FaultCase{"InfiniteForce", Fault::InfiniteForce},
                                           FaultCase{"GameWritesNaN", Fault::GameWritesNaN},
                                           FaultCase{"GameWritesInfinity", Fault::GameWritesInfinity}),
                         [](const ::testing::TestParamInfo<FaultCase>& p) {
                             return std::string(p.param.name);
                         });

// What game code does to the barrier a crate has come to rest on.
// GateMovedAway: the barrier stands on a gate object, which is moved.
enum class Change { MovedAway, GateMovedAway, Disabled, Deactivated, Destroyed };

struct ChangeCase {
    const char* name;
    Change change;
    int stepsUntilGone;  // a destroyed collider stays for the rest of its frame, its step included
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class BarrierTakenAway : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(BarrierTakenAway, TheCrateRestingOnItFallsInTheNextStep) {
    // Moving the gate changes the barrier's world position without a write to the barrier's own
    // transform, so the change has to reach the collider through the hierarchy.
    const bool onGate = GetParam().change == Change::GateMovedAway;
    PhysicsScene w([onGate](engine::Scene& s) {
        box(s, "Ground", {0, -0.5f, 0}, {50, 1, 50}, "Terren");
        // The barrier's top is at 2.0 + 0.5 = 2.5, just where the underside of the crate centred
        // at 3.0 lies.
        SceneObject& barrier = box(s, "Barrier", {0, 2.0f, 0}, {4, 1, 4}, "Barrier");
        if (onGate) barrier.setParent(&s.createObject("Gate"));
        makeBody(box(s, "Crate", {0, 3.0f, 0}, {1, 1, 1}, "Crate"));
    });
    SceneObject& crate = w.find("/Crate");
    auto& body = part<engine::Rigidbody>(crate);
    w.step(300);  // long enough for Bullet to put it to sleep
    // An awake crate would fall without being woken, and the test would prove nothing.
    ASSERT_TRUE(body.isSleeping()) << "the fixture needs a sleeping crate";
    const float restingY = crate.transform().position().y;
    ASSERT_NEAR(restingY, 3.0f, 0.05f);

    SceneObject& barrier = w.find(onGate ? "/Gate/Barrier" : "/Barrier");
    switch (GetParam().change) {
        case Change::MovedAway:
            barrier.transform().setPosition({20, 2.0f, 0});
            break;
        case Change::GateMovedAway:
            w.find("/Gate").transform().setLocalPosition({20, 0, 0});
            break;
        case Change::Disabled:
            part<engine::BoxCollider>(barrier).setEnabled(false);
            break;
        case Change::Deactivated:
            barrier.setActive(false);
            break;
        case Change::Destroyed:
            barrier.destroy();
            break;
    }
    // Zero steps for changes that count at once; a destroyed barrier must still carry the crate
    // through one more step.
    w.step(GetParam().stepsUntilGone);
    EXPECT_NEAR(crate.transform().position().y, restingY, 1e-3f)
        << "still held up while the barrier was there";
    w.step();
    // One step of free fall is only about 9.8 × 0.02² = 0.004 m, hence the small margin.
    EXPECT_LT(crate.transform().position().y, restingY - 1e-4f) << "it fell in the first step without it";
    // Two seconds, ample for the drop of 2.5 m; the crate then rests with its centre half its
    // height above the ground.
    w.step(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "down to the ground";
}

INSTANTIATE_TEST_SUITE_P(Physics, BarrierTakenAway,
                         ::testing::Values(ChangeCase{"MovedAway", Change::MovedAway, 0},
                                           ChangeCase{"GateMovedAway", Change::GateMovedAway, 0},
                                           ChangeCase{"Disabled", Change::Disabled, 0},
                                           ChangeCase{"Deactivated", Change::Deactivated, 0},
                                           ChangeCase{"Destroyed", Change::Destroyed, 1}),
                         [](const ::testing::TestParamInfo<ChangeCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(Physics, ABarrierPutUnderASleepingCrateHoldsItUp) {
    PhysicsScene w([](engine::Scene& s) {
        box(s, "Ground", {0, -0.5f, 0}, {50, 1, 50}, "Terren");
        makeBody(box(s, "Crate", {0, 0.5f, 0}, {1, 1, 1}, "Crate"));
        box(s, "Ramp", {20, 0.25f, 0}, {2, 0.5f, 2}, "Ramp");
    });
    auto& body = part<engine::Rigidbody>(w.find("/Crate"));
    w.step(300);
    ASSERT_TRUE(body.isSleeping());
    // The ramp fills heights 0 to 0.5 and so overlaps the lower half of the crate. On top of it
    // the crate's centre would be at 1.0; left asleep it would stay at 0.5, below the 0.6 asked
    // for.
    w.find("/Ramp").transform().setPosition({0, 0.25f, 0});  // pushed in under it
    w.step(60);
    EXPECT_GT(w.find("/Crate").transform().position().y, 0.6f) << "woken, it was pushed up onto the ramp";
}

}  // namespace
