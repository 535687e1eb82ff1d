// Floating objects bob and roll on the game clock; the drop mover pushes on at one unit a second.
#include "game/vehicles/Boat.h"

#include "engine/math/Transform.h"
#include "tests/game/vehicles/VehicleWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using vehicles_test::VehicleWorld;

struct BoatCase {
    const char* name;
    const char* fields;  // the Boat's, as the scene writes them
    // The values expected to be in force once the fields are read. They have to agree with the
    // fields text; the Defaults case passes no fields and so pins the component's own defaults, 1
    // and 0.2.
    float waveSpeed, moveDis;
};

class BoatMotion : public ::testing::TestWithParam<BoatCase> {};

TEST_P(BoatMotion, BobsAndRollsAheadOfTheBob) {
    const BoatCase& c = GetParam();
    VehicleWorld w(fmt::format(
        R"({{"objects": [{{"name": "Boat", "transform": {{"position": [4, 1.5, -2], "rotation": [5, 40, 0]}},
        "components": [{{"type": "Boat", "fields": {}}}]}}]}})",
        c.fields));
    Boat& boat = w.part<Boat>("/Boat");
    engine::Transform& t = w.at("/Boat").transform();
    // At t = 0, before any step has moved it.
    boat.onStart();
    // The hooks are called by hand so that the clock is still 0: the bob is then sin(0) = 0 and
    // the height stays 1.5, while the roll is already 3 x sin(1.5), about 2.99 degrees.
    boat.onPhysicsStep();
    EXPECT_FLOAT_EQ(boat.orgY, 1.5f);
    EXPECT_NEAR(t.position().y, 1.5f, 1e-6f);
    EXPECT_NEAR(t.localEulerAngles().z, 3.0f * std::sin(1.5f), 1e-3f);
    EXPECT_NEAR(t.localEulerAngles().x, 5.0f, 1e-3f);
    EXPECT_NEAR(t.localEulerAngles().y, 40.0f, 1e-3f);

    w.steps(50);
    const auto clock = static_cast<float>(w.engine.time().time());
    // The height may lag the clock by one step of 0.02 s. The bob changes by at most moveDis x
    // waveSpeed a second, so that product times 0.02 bounds the error: 0.03 for Choppy, and just
    // the 1e-5 margin for Still.
    EXPECT_NEAR(t.position().y, 1.5f + c.moveDis * std::sin(clock * c.waveSpeed),
                0.02f * c.moveDis * c.waveSpeed + 1e-5f);
    EXPECT_NEAR(t.position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(t.position().z, -2.0f, 1e-5f);
    const float roll = 3.0f * std::sin(clock * c.waveSpeed + 1.5f);
    // A negative roll can be read back as an angle just under 360, so the upper half is shifted
    // down by 360 first. Choppy at 1 s expects 3 x sin(4.5), about -2.93, which may read as
    // 357.07.
    EXPECT_NEAR(t.localEulerAngles().z < 180.0f ? t.localEulerAngles().z : t.localEulerAngles().z - 360.0f,
                roll, 0.02f * 3.0f * c.waveSpeed + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Waves, BoatMotion,
                         ::testing::Values(BoatCase{"Defaults", "{}", 1.0f, 0.2f},
                                           BoatCase{"Still", R"({"waveSpeed": 0})", 0.0f, 0.2f},
                                           BoatCase{"Choppy", R"({"waveSpeed": 3, "moveDis": 0.5})", 3.0f,
                                                    0.5f}),
                         [](const auto& p) { return std::string(p.param.name); });

struct DropCase {
    double frameTime;
    int frames;
    float timeScale;
    float travelled;
};

class DropMover : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropMover, OneUnitASecondOfGameTime) {
    const DropCase& c = GetParam();
    // The yaw of 90 degrees lays the object's own z axis along world x, so the travel is expected
    // in x and none in z.
    VehicleWorld w(
        R"({"objects": [{"name": "Drop", "transform": {"rotation": [0, 90, 0]}, "components": [{"type": "DropMoveTo"}]}]})");
    w.engine.time().setTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) w.engine.frame(c.frameTime);
    EXPECT_NEAR(w.at("/Drop").transform().position().x, c.travelled, 1e-3f);
    EXPECT_NEAR(w.at("/Drop").transform().position().z, 0.0f, 1e-4f);
}

// The first two cases both cover 2 s at different frame rates, so a distance counted per frame
// would fail one of them. The third covers 2 s at a scale of 0.00001, which is 0.00002 units and
// within the tolerance of zero.
INSTANTIATE_TEST_SUITE_P(Rates, DropMover,
                         ::testing::Values(DropCase{1.0 / 60.0, 120, 1.0f, 2.0f},
                                           DropCase{1.0 / 30.0, 60, 1.0f, 2.0f},
                                           DropCase{1.0 / 60.0, 120, 0.00001f, 0.0f}));

}  // namespace
