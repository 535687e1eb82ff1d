/*
 * Drives several road vehicles up to town speed with the keys, then holds a turn and checks that
 * SkidMarks has recorded nothing. Key events go through InputMapper into the engine's Input, from
 * where VehicleUserControl works the controller. The cases differ in the definition alone; all
 * five turn from the same speed.
 */
#include "VehicleFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/vehicle/SkidMarks.h"
#include "engine/vehicle/VehicleUserControl.h"

#include <gtest/gtest.h>

#include <string>

using namespace vehicle_test;

namespace {

struct OrdinaryTurnCase {
    const char* name;
    const char* definition;
    float speedKmh;  // held with the throttle, then a full-lock turn on the keys
};

class OrdinaryTurn : public ::testing::TestWithParam<OrdinaryTurnCase> {};

// A turn a player makes at town speed grips: marks are for real slides (see SkidMarksTest).
TEST_P(OrdinaryTurn, LeavesNoTyreMarks) {
    const OrdinaryTurnCase& c = GetParam();
    VehicleScene w([&c](engine::Scene& s) {
        flatGround(s);
        s.createObject("Skids").addComponent<engine::SkidMarks>();
        engine::VehicleFactory::spawn(s, definition(c.definition), "Vehicle", {0, 1.6f, 0});
        s.findPath("/Vehicle")->addComponent<engine::VehicleUserControl>();
    });
    engine::Input& input = engine::Input::install(w.engine);
    engine::InputMapper mapper(input);
    w.step(50);
    mapper.keyDown("w");
    // 3.6 turns m/s into km/h, so 15 km/h is reached at about 4.17 m/s. The cap of 3000 steps, 60
    // s, ends the loop for a vehicle that never gets there.
    for (int i = 0; i < 3000 && controllerOf(w).forwardSpeed() * 3.6f < c.speedKmh; ++i) w.step();
    mapper.keyUp("w");
    mapper.keyDown("d");
    // Three seconds of turning with the throttle key already up.
    w.step(150);
    EXPECT_TRUE(part<engine::SkidMarks>(w.find("/Skids")).segments().empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Vehicles, OrdinaryTurn,
                         ::testing::Values(OrdinaryTurnCase{"Jeep", "jeep", 15.0f},
                                           OrdinaryTurnCase{"Hummer", "hummer", 15.0f},
                                           OrdinaryTurnCase{"Truck", "truck", 15.0f},
                                           OrdinaryTurnCase{"TankTruck", "tankTruck", 15.0f},
                                           OrdinaryTurnCase{"TrailerTruck", "trailerTruck", 15.0f}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
