// What each driver asks of the controls for a vehicle and an aim: which way it steers, whether it
// drives, brakes or backs up, and what it holds on the helicopter's panel.
#include "app/autopilot/HelicopterDriver.h"
#include "app/autopilot/RoadDriver.h"
#include "app/autopilot/ShipDriver.h"
#include "app/autopilot/WaterDriver.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace autopilot;

namespace {

// The aim is given as the vehicle sees it: positive x is to its right and positive z ahead. So
// reading(-3, -10, -1.5f) is a point 3 to the left and 10 behind, seen while rolling backward at
// 1.5.
VehicleReading reading(float x, float z, float speed) {
    VehicleReading r;
    r.aim = {x, 0.0f, z};
    r.speed = speed;
    return r;
}

// Both speed limits get the same value, so a case has a single cap to reason about. Speed carries
// no direction: backing cases pass a positive speed and set reverse.
Aim aimAt(float speed, bool stop = false, bool reverse = false) {
    Aim a;
    a.speed = a.cornerSpeed = speed;
    a.stop = stop;
    a.reverse = reverse;
    return a;
}

// Reduces an output to its direction, so the tables fix which way a driver pushes but not how
// hard. An expected 0 means exactly zero, as even 0.01 counts as 1.
int sign(float v) {
    return v > 0.0f ? 1 : v < 0.0f ? -1 : 0;
}

}  // namespace

// Forward is a signed push, and braking is a push against the motion. Rolling ahead at 3 with a
// backing aim therefore expects -1, while rolling back at 2 toward an edge expects 1.
TEST(RoadDriver, SteersDrivesBrakesAndBacksAsTheAimAsks) {
    struct Case {
        const char* what;
        VehicleReading vehicle;
        Aim aim;
        bool blocked;
        int steer, forward;
        bool handbrake;
    };
    // Several rows sit on either side of a limit. At 12 with a cap of 5 the driver must brake, but
    // at 1.0 with a cap of 0.5 it must only let go, because a backward push that slow would start
    // reversing. A blocked way expects braking at 8 and the handbrake at 0.1.
    const Case cases[] = {
        {"ahead and to the right, standing", reading(5, 30, 0), aimAt(8), false, 1, 1, false},
        {"ahead and to the left, at speed", reading(-5, 30, 8), aimAt(8), false, -1, 1, false},
        {"too fast for the cap: brakes", reading(0, 50, 12), aimAt(5), false, 0, -1, false},
        {"slowing near walking pace never reverses", reading(0, 50, 1.0f), aimAt(0.5f), false, 0, 0, false},
        {"close to a stop at speed: brakes", reading(0, 6, 8), aimAt(8, true), false, 0, -1, false},
        {"at the stop and at rest: handbrake", reading(0, 0.5f, 0.1f), aimAt(8, true), false, 0, 0, true},
        {"traffic ahead: brakes", reading(0, 40, 8), aimAt(8), true, 0, -1, false},
        {"traffic ahead, stopped: holds", reading(0, 40, 0.1f), aimAt(8), true, 0, 0, true},
        {"backing to a point behind and right", reading(3, -10, 0), aimAt(8, true, true), false, 1, -1,
         false},
        {"backing to a point behind and left", reading(-3, -10, -1.5f), aimAt(8, true, true), false, -1, -1,
         false},
        {"backing while still rolling ahead: brakes first", reading(0, -10, 3), aimAt(8, true, true), false,
         0, -1, false},
        {"backing toward an edge: brakes", reading(0, -10, -2.0f), aimAt(8, true, true), true, 0, 1, false},
        {"backing toward an edge, stopped: holds", reading(0, -10, -0.1f), aimAt(8, true, true), true, 0, 0,
         true},
        {"backing too fast never drives ahead when slow", reading(0, -10, -1.0f), aimAt(0.2f, true, true),
         false, 0, 0, false},
    };
    // One const driver serves the whole table, so each row must get its result from its own
    // reading and aim, whatever ran before it.
    const RoadDriver driver;
    for (const Case& c : cases) {
        const DriveInput in = driver.decide(c.vehicle, c.aim, c.blocked);
        EXPECT_EQ(sign(in.steer), c.steer) << c.what << ": steer " << in.steer;
        EXPECT_EQ(sign(in.forward), c.forward) << c.what << ": forward " << in.forward;
        EXPECT_EQ(in.handbrake, c.handbrake) << c.what;
    }
}

TEST(ShipDriver, RuddersTowardTheAimAndGoesAsternToStop) {
    struct Case {
        const char* what;
        VehicleReading vehicle;
        Aim aim;
        int steer, forward;
    };
    // No row sets reverse, so negative thrust here is for losing way, and even a point behind is
    // reached by turning with thrust ahead. Half a unit short of the berth, a drift of 1 still
    // expects astern thrust.
    const Case cases[] = {
        {"open water ahead right", reading(20, 100, 2), aimAt(10), 1, 1},
        {"berth close ahead at speed: astern", reading(0, 10, 10), aimAt(10, true), 0, -1},
        {"in the berth, still drifting ahead: astern", reading(0, 0.5f, 1), aimAt(10, true), 0, -1},
        {"behind to the left: turns left, slowly ahead", reading(-10, -5, 0), aimAt(10), -1, 1},
    };
    const ShipDriver driver;
    for (const Case& c : cases) {
        const DriveInput in = driver.decide(c.vehicle, c.aim);
        EXPECT_EQ(sign(in.steer), c.steer) << c.what << ": steer " << in.steer;
        EXPECT_EQ(sign(in.forward), c.forward) << c.what << ": forward " << in.forward;
    }
}

TEST(WaterDriver, TurnsFirstThenDrivesWithAFirmPush) {
    struct Case {
        const char* what;
        VehicleReading vehicle;
        Aim aim;
        glm::vec2 stick;
    };
    // The stick's x turns and its y drives. A point at (5, 30) is about 9 degrees off the bow, so
    // the driver turns and drives together; (-30, 1) is about 88 degrees off, so it only turns.
    // When backing, x is opposite to the aim's side: a point behind and right expects -1.
    const Case cases[] = {
        {"straight ahead", reading(0, 30, 0), aimAt(5), {0, 1}},
        {"a little right: turns on the way", reading(5, 30, 0), aimAt(5), {1, 1}},
        {"abeam to the left: turns only", reading(-30, 1, 0), aimAt(5), {-1, 0}},
        {"at the stop: lets go", reading(0.5f, 1, 0), aimAt(5, true), {0, 0}},
        {"backing to a point behind and right: the stern swings right",
         reading(5, -30, 0),
         aimAt(5, false, true),
         {-1, -1}},
    };
    const WaterDriver driver;
    for (const Case& c : cases) {
        // Compares the stick exactly, so a partial push such as 0.9 fails where 1 is expected.
        EXPECT_EQ(driver.decide(c.vehicle, c.aim), c.stick) << c.what;
    }
}

TEST(HelicopterDriver, ClimbsTurnsFliesAndLetsDown) {
    struct Case {
        const char* what;
        glm::vec3 aim;  // the pad, as the helicopter sees it
        float y;        // its height; the pad is at 0
        glm::vec3 velocity;
        bool up, down, turnRight, forward, back;
    };
    // The aim's y stays 0 throughout; height comes from y and padY instead. With the ceiling at
    // 60, a height of 61.5 expects neither climb nor descent. At speed 15 with 20 left, the pad is
    // under 1.4 seconds away, so the stick must go back. The last two rows differ in vertical
    // speed: sinking at 6 turns the expected descent into a climb.
    const Case cases[] = {
        {"on its pad: climbs, turns toward the far pad",
         {50, 0, 100},
         1,
         {0, 0, 0},
         true,
         false,
         true,
         false,
         false},
        {"at cruise, pointing at the pad: flies on",
         {0, 0, 150},
         61.5f,
         {0, 0, 2},
         false,
         false,
         false,
         true,
         false},
        {"at cruise, too fast for the distance left: backs off",
         {0, 0, 20},
         61.5f,
         {0, 0, 15},
         false,
         false,
         false,
         false,
         true},
        {"over the pad and slow: lets down",
         {0.5f, 0, 1},
         40,
         {0, 0, 0.2f},
         false,
         true,
         false,
         false,
         false},
        {"over the pad, sinking fast: catches it",
         {0.5f, 0, 1},
         40,
         {0, -6, 0.2f},
         true,
         false,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        // This decide is called on a driver that is not const, so each row gets a new one and
        // starts with nothing carried over.
        HelicopterDriver driver;
        HelicopterDriver::Reading r;
        r.aim = c.aim;
        r.y = c.y;
        r.padY = 0.0f;
        r.ceiling = 60.0f;
        r.velocity = c.velocity;
        Aim aim;
        // The pad is a place to stop at in each row, so stop is set here rather than in the table.
        aim.stop = true;
        const HelicopterDriver::Panel p = driver.decide(r, aim);
        EXPECT_EQ(p.up, c.up) << c.what;
        EXPECT_EQ(p.down, c.down) << c.what;
        EXPECT_EQ(p.turnRight, c.turnRight) << c.what;
        // No row aims to the left, so a left turn is wrong in all of them and needs no column.
        EXPECT_FALSE(p.turnLeft) << c.what;
        // The limits are uneven: above 0.6 counts as forward and below -0.8 as back. A row
        // expecting neither accepts any value between, such as 0.5 or -0.7.
        EXPECT_EQ(p.stickY > 0.6f, c.forward) << c.what;
        EXPECT_EQ(p.stickY < -0.8f, c.back) << c.what;
    }
}
