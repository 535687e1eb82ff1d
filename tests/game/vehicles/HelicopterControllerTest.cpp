// The helicopter's flight rules on a fixture: a body without gravity, its panel, rotors and sound.
#include "game/vehicles/HelicopterController.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/ControlPanel.h"
#include "game/vehicles/HeliRotorController.h"
#include "tests/game/vehicles/VehicleWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using vehicles_test::VehicleWorld;

// Builds the fixture text from the three things that vary. Tests of the controller's own state use
// a kinematic body, which forces do not move; tests that read a velocity need a dynamic one. The
// mass of 2, floatStrength of 10 and speed of 2 enter the expected numbers below, so changing them
// here means working those out again.
std::string heliScene(float height, bool kinematic, bool onGround) {
    return fmt::format(R"({{"objects": [
  {{"name": "Stick", "components": [{{"type": "Joystick"}}]}},
  {{"name": "Panel", "components": [{{"type": "ControlPanel", "fields": {{"joystickValue": "/Stick"}}}}]}},
  {{"name": "Heli", "transform": {{"position": [0, {}, 0]}}, "components": [
    {{"type": "Rigidbody", "fields": {{"mass": 2, "useGravity": false, "isKinematic": {}, "angularDrag": 0}}}},
    {{"type": "AudioSource"}},
    {{"type": "HelicopterController", "fields": {{
      "HelicopterSound": "/Heli", "ControlPanel": "/Panel", "HelicopterModel": "/Heli",
      "MainRotorController": "/Heli/Main", "SubRotorController": "/Heli/Tail",
      "IsOnGround": {}, "maxHeight": 1000, "floatStrength": 10, "speed": 2}}}}],
   "children": [
    {{"name": "Main", "components": [{{"type": "HeliRotorController"}}]}},
    {{"name": "Tail", "components": [{{"type": "HeliRotorController", "fields": {{"RotateAxis": "X"}}}}]}}]}}]}})",
                       height, kinematic, onGround);
}

// Shortcuts to the parts under test. The controller and the rigid body sit on the same object, so
// both are found at /Heli.
struct HeliWorld : VehicleWorld {
    HeliWorld(float height, bool kinematic, bool onGround)
        : VehicleWorld(heliScene(height, kinematic, onGround)) {}
    HelicopterController& heli() { return part<HelicopterController>("/Heli"); }
    ControlPanel& panel() { return part<ControlPanel>("/Panel"); }
    engine::Rigidbody& body() { return part<engine::Rigidbody>("/Heli"); }
};

struct ForceCase {
    int steps;
    float force;
};

class HelicopterEngineForce : public ::testing::TestWithParam<ForceCase> {};

// SpeedUpPressed() is called once and never released, so the lift counts as held through all the
// steps. Each step adds 0.5 until the force reaches 50, and the first step is enough to set
// isStart.
TEST_P(HelicopterEngineForce, LiftHeldFromRestStepsUpToFifty) {
    HeliWorld w(0.0f, true, true);
    w.panel().SpeedUpPressed();
    w.steps(GetParam().steps);
    EXPECT_FLOAT_EQ(w.heli().EngineForce(), GetParam().force);
    EXPECT_TRUE(w.heli().isStart);
}

// Cases 99 and 100 stand on either side of the limit, 49.5 and 50; 130 steps would give 65 without
// the cap.
INSTANTIATE_TEST_SUITE_P(Steps, HelicopterEngineForce,
                         ::testing::Values(ForceCase{1, 0.5f}, ForceCase{20, 10.0f}, ForceCase{99, 49.5f},
                                           ForceCase{100, 50.0f}, ForceCase{130, 50.0f}));

struct LiftDownCase {
    const char* name;
    bool onGround;
    float before, after;
    float mainRotor;  // degrees per second after the change
};

class HelicopterLiftDown : public ::testing::TestWithParam<LiftDownCase> {};

// The input handler is called directly with one key code, so exactly one decrease of 0.5 is
// applied to the force written just before.
TEST_P(HelicopterLiftDown, NeverBelowHalfInTheAir) {
    const LiftDownCase& c = GetParam();
    HeliWorld w(0.0f, true, c.onGround);
    w.heli()._engineForce = c.before;
    w.panel().SpeedDownPressed();
    w.heli().OnKeyPressed({PressedKeyCode::SpeedDownPressed});
    EXPECT_FLOAT_EQ(w.heli().EngineForce(), c.after);
    EXPECT_FLOAT_EQ(w.heli().MainRotorController->RotarSpeed, c.mainRotor);
    EXPECT_FLOAT_EQ(w.heli().SubRotorController->RotarSpeed, c.mainRotor / 2.0f);
    // On the ground the engine stops when the force reaches zero; in the air it counts as started
    // whatever the force.
    EXPECT_EQ(w.heli().isStart, c.after > 0.0f || !c.onGround);
}

// The main rotor turns at 80 times the force, but in the air the force is taken as at least 15. So
// 4.5 gives 1200 airborne and 360 on the ground, while 19.5 is above that floor and gives 1560.
// The tail rotor has half the main speed.
INSTANTIATE_TEST_SUITE_P(Cases, HelicopterLiftDown,
                         ::testing::Values(LiftDownCase{"GroundToZero", true, 0.5f, 0.0f, 0.0f},
                                           LiftDownCase{"AirKeepsHalf", false, 0.5f, 0.5f, 15.0f * 80.0f},
                                           LiftDownCase{"AirIdleRotors", false, 5.0f, 4.5f, 15.0f * 80.0f},
                                           LiftDownCase{"AirAboveIdle", false, 20.0f, 19.5f, 19.5f * 80.0f},
                                           LiftDownCase{"GroundLowForce", true, 5.0f, 4.5f, 4.5f * 80.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

struct MoveCase {
    const char* name;
    bool onGround;
    glm::vec2 start;
    bool forward, right;
    glm::vec2 expected;  // speed 2, one step of 0.02 s
};

class HelicopterMove : public ::testing::TestWithParam<MoveCase> {};

// An axis without input moves 0.02 toward zero in a step, and a held one moves by speed x 0.02 =
// 0.04. The input replaces the drift instead of adding to it: 0.2 becomes 0.24, not 0.22.
TEST_P(HelicopterMove, DriftsTowardLevelAndStaysClamped) {
    const MoveCase& c = GetParam();
    HeliWorld w(10.0f, true, c.onGround);
    w.heli().hMove = c.start;
    // The panel flags tell which axes are held. With both set, the key list built below names
    // forward alone, yet both axes are expected to grow, so the sideways part has to come from
    // IsRight.
    w.panel().IsForward = c.forward;
    w.panel().IsRight = c.right;
    std::vector<PressedKeyCode> held;
    if (c.forward || c.right)
        held.push_back(c.forward ? PressedKeyCode::ForwardPressed : PressedKeyCode::RightPressed);
    w.heli().OnKeyPressed(held);
    EXPECT_NEAR(w.heli().hMove.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(w.heli().hMove.y, c.expected.y, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelicopterMove,
    ::testing::Values(MoveCase{"ReleasedDriftsBack", false, {0.5f, -0.5f}, false, false, {0.48f, -0.48f}},
                      MoveCase{"LevelStaysLevel", false, {0.0f, 0.0f}, false, false, {0.0f, 0.0f}},
                      MoveCase{"ForwardBuildsUp", false, {0.0f, 0.0f}, true, false, {0.0f, 0.04f}},
                      MoveCase{"ForwardAndRight", false, {0.2f, 0.2f}, true, true, {0.24f, 0.24f}},
                      MoveCase{"ClampedAtOne", false, {1.0f, 1.0f}, true, true, {1.0f, 1.0f}},
                      MoveCase{"GroundOnlyDrifts", true, {0.0f, 0.5f}, true, false, {0.0f, 0.48f}}),
    [](const auto& p) { return std::string(p.param.name); });

// The lift factor u in the cases fits 1 - height / 100, held at zero from there up: 1 at sea
// level, 0.5 at 50, 0 at 100, and still 0 at 150, where an unclamped factor would push the
// helicopter down.
struct LiftCase {
    const char* name;
    float height;
    bool liftUp;
    float upwardSpeed;  // after one step, mass 2
};

class HelicopterLift : public ::testing::TestWithParam<LiftCase> {};

TEST_P(HelicopterLift, FadesToNothingAtEffectiveHeight) {
    const LiftCase& c = GetParam();
    HeliWorld w(c.height, false, false);
    w.heli()._engineForce = 50.0f;  // already at the top: the held lift does not change it
    if (c.liftUp) w.panel().SpeedUpPressed();
    // One step from rest makes the speed equal to force / mass x 0.02. The hover case is thus 0.2
    // / 2 x 0.02 = 0.002, small but well above the tolerance of 0.0001, so it can be told apart
    // from no force.
    w.steps(1);
    EXPECT_NEAR(w.body().velocity().y, c.upwardSpeed, 1e-4f);
}

// Lift 50 x u x mass for one step of 0.02 s on mass 2 gives 50 x u x 0.02; the hover force of an
// airborne helicopter with no lift input is 0.02 x floatStrength (10).
INSTANTIATE_TEST_SUITE_P(
    Heights, HelicopterLift,
    ::testing::Values(LiftCase{"Sea", 0.0f, true, 1.0f}, LiftCase{"Halfway", 50.0f, true, 0.5f},
                      LiftCase{"AtTop", 100.0f, true, 0.0f}, LiftCase{"AboveTop", 150.0f, true, 0.0f},
                      LiftCase{"AboveTopHovers", 150.0f, false, 0.02f * 10.0f / 2.0f * 0.02f}),
    [](const auto& p) { return std::string(p.param.name); });

// Drift changes hMove by just 0.02 in a step, so the input is still backward whether the tilt is
// worked out before or after it. Vertical speed is left unchecked because the hover force acts
// here too.
TEST(HelicopterController, BackwardInputTiltsWithoutThrust) {
    HeliWorld w(10.0f, false, false);
    w.heli().hMove = {0.0f, -1.0f};
    w.steps(1);
    EXPECT_LT(w.heli().hTilt.y, 0.0f);
    EXPECT_NEAR(w.body().velocity().z, 0.0f, 1e-6f);
}

}  // namespace
