// The water vehicle's controller on a fixture: a body held under water, a stick and the buttons.
#include "game/vehicles/SubmarineController.h"

#include "engine/input/Joystick.h"
#include "engine/math/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/vehicles/VehicleWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using vehicles_test::VehicleWorld;

std::string subScene(float forwardSpeed, float y = -5.0f) {
    return fmt::format(R"({{"objects": [
  {{"name": "Stick", "components": [{{"type": "Joystick"}}]}},
  {{"name": "Sub", "transform": {{"position": [0, {}, 0]}},
   "components": [{{"type": "Rigidbody", "fields": {{"useGravity": false, "isKinematic": true}}}}]}},
  {{"name": "Controls", "components": [{{"type": "SubmarineController", "fields": {{
      "ForwardSpeed": {}, "BackWardSpeed": 2, "turnSpeed": 90, "UpSpeed": 4, "DownSpeed": 4,
      "Movable": "/Sub", "Joystick": "/Stick"}}}}]}}]}})",
                       y, forwardSpeed);
}

struct SubWorld : VehicleWorld {
    explicit SubWorld(float forwardSpeed = 3.0f, float y = -5.0f) : VehicleWorld(subScene(forwardSpeed, y)) {}
    SubmarineController& sub() { return part<SubmarineController>("/Controls"); }
    engine::Joystick& stick() { return part<engine::Joystick>("/Stick"); }
    engine::Transform& body() { return at("/Sub").transform(); }
};

struct StickCase {
    const char* name;
    float h, v;
    bool right, left, forward, back;
};

class SubmarineStick : public ::testing::TestWithParam<StickCase> {};

TEST_P(SubmarineStick, TurnsDeflectionsIntoDirectionFlags) {
    const StickCase& c = GetParam();
    SubWorld w;
    // Buttons set since the last step do not survive it: the stick decides.
    w.sub().LeftBtnPressed();
    w.sub().BackWardBtnPressed();
    w.stick().setDeflection(c.h, c.v);
    w.steps(1);
    EXPECT_EQ(w.sub().right, c.right);
    EXPECT_EQ(w.sub().left, c.left);
    EXPECT_EQ(w.sub().forward, c.forward);
    EXPECT_EQ(w.sub().back, c.back);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, SubmarineStick,
    ::testing::Values(StickCase{"RightAtThreshold", 0.4f, 0.0f, true, false, false, false},
                      StickCase{"RightJustShort", 0.39f, 0.0f, false, false, false, false},
                      StickCase{"LeftAtThreshold", -0.4f, 0.0f, false, true, false, false},
                      StickCase{"LeftJustShort", -0.39f, 0.0f, false, false, false, false},
                      StickCase{"ForwardAtThreshold", 0.0f, 0.4f, false, false, true, false},
                      StickCase{"ForwardJustShort", 0.0f, 0.39f, false, false, false, false},
                      StickCase{"BackAtThreshold", 0.0f, -0.4f, false, false, false, true},
                      StickCase{"Released", 0.0f, 0.0f, false, false, false, false},
                      StickCase{"Diagonal", 0.5f, 0.5f, true, false, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SubmarineController, FirstStepNeitherMovesNorTurnsThenCruises) {
    SubWorld w(3.0f);  // below the ramp start: cruises at once
    w.stick().setDeflection(0.5f, 0.5f);
    w.steps(1);
    EXPECT_TRUE(w.sub().underWater);
    EXPECT_NEAR(w.body().position().z, 0.0f, 1e-5f);
    EXPECT_NEAR(w.body().eulerAngles().y, 0.0f, 1e-3f);
    w.steps(1);
    EXPECT_GT(w.body().eulerAngles().y, 1.0f);  // 90 deg/s for one step
    EXPECT_NEAR(glm::length(w.body().position() - glm::vec3(0.0f, -5.0f, 0.0f)), 3.0f * 0.02f, 1e-4f);
}

struct HeightCase {
    const char* name;
    float startY;
    bool up, down;
};

class SubmarineHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(SubmarineHeight, KeepsTheHeightItStartedAt) {
    const HeightCase& c = GetParam();
    SubWorld w(3.0f, c.startY);
    if (c.up) w.sub().UpBtnPressed();
    if (c.down) w.sub().DownBtnPressed();
    w.steps(20);
    EXPECT_FLOAT_EQ(w.sub().test, c.startY);
    EXPECT_NEAR(w.body().position().y, c.startY, 1e-5f);
    // A held control hands the body to the physics engine.
    EXPECT_FALSE(w.part<engine::Rigidbody>("/Sub").isKinematic);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SubmarineHeight,
                         ::testing::Values(HeightCase{"UpDeep", -5.0f, true, false},
                                           HeightCase{"UpNearSurface", -1.0f, true, false},
                                           HeightCase{"Down", -5.0f, false, true},
                                           HeightCase{"Both", -5.0f, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SubmarineController, ReleasedFreezesTheBodyAndResetsTheRamp) {
    SubWorld w(8.0f);
    w.stick().setDeflection(0.0f, 1.0f);
    w.steps(30);
    EXPECT_GT(w.sub().forwardStart, 5.0f);
    w.stick().setDeflection(0.0f, 0.0f);
    w.steps(1);
    EXPECT_TRUE(w.part<engine::Rigidbody>("/Sub").isKinematic);
    // Ramp sequences started before the release still finish and add their step, until the next
    // step with no control puts the ramp back.
    w.steps(10);
    EXPECT_FLOAT_EQ(w.sub().forwardStart, 5.0f);
}

TEST(SubmarineController, RampMovesOnlyThroughItsSequencesAtFirst) {
    SubWorld w(5.0f);  // 5 <= 5: the held steps start ramp sequences
    w.stick().setDeflection(0.0f, 1.0f);
    w.steps(4);  // the first step is not yet under water; the next three start sequences, 0.07 s each
    EXPECT_NEAR(w.body().position().z, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(w.sub().forwardStart, 5.0f);
    w.steps(3);
    EXPECT_GT(w.sub().forwardStart, 5.05f);
    EXPECT_GT(w.body().position().z, 0.09f);  // at least one ramp move of 5 x 0.02
}

}  // namespace
