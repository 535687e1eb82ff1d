/*
 * Drives vehicles through key presses and compares the measured figures with the range set for
 * their class. Land vehicles run in a VehicleScene on flat ground, where measure() makes three
 * separate runs: the first finds the top speed, which then limits the speeds used for braking and
 * turning. The ship runs in a whole GameSession that builds a sea scene from JSON, and one test
 * takes it through cruise, turn and stop in sequence. Both halves count steps of kHandlingStep to
 * get seconds, and sum small heading changes to get a turn.
 */
#include "VehicleFixture.h"

#include "app/runner/GameSession.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Transform.h"
#include "engine/vehicle/VehicleUserControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

using namespace vehicle_test;

namespace {

// Seconds per step. The measurements multiply step counts by it, so it must equal the step the
// scenes really advance by; the ship's session is given it as its frame time.
constexpr float kHandlingStep = 0.02f;
constexpr float kFifty = 50.0f / 3.6f;  // m/s
constexpr float kKmh = 3.6f;

// The range a class's figure must fall in.
struct Range {
    // Both ends are allowed values. The low end matters as much as the high one, as it catches a
    // vehicle that stops or turns implausibly well.
    float low;
    float high;
};

struct HandlingCase {
    const char* name;
    const char* definition;
    Range brakingFrom50;    // m
    Range turningCircle;    // m across, at 20 km/h with full lock
    Range accelerating;     // s from standing to accelTo
    Range topSpeed;         // km/h after 25 s of full throttle
    // Cases that leave it out get 50; the tank gives 30, which is 8.3 m/s.
    float accelTo = 50.0f;  // km/h; the tank's top is below 50
};

// One vehicle of the definition, driven by the player's keys through the input mapper.
struct Driven {
    // The order of these members matters: input is installed into w's engine and mapper is built
    // on input, and C++ initialises members in the order they are declared.
    VehicleScene w;
    engine::Input& input;
    engine::InputMapper mapper;

    explicit Driven(const HandlingCase& c)
        : w([&c](engine::Scene& s) {
              flatGround(s);
              engine::VehicleFactory::spawn(s, definition(c.definition), "Vehicle", {0, 1.6f, 0});
              s.findPath("/Vehicle")->addComponent<engine::VehicleUserControl>();
          }),
          input(engine::Input::install(w.engine)),
          mapper(input) {
        // One second to settle on the ground before a key is pressed.
        w.step(50);
    }
    engine::VehicleController& controller() { return controllerOf(w); }
    float speed() { return controller().forwardSpeed(); }
    glm::vec3 position() { return w.find("/Vehicle").transform().position(); }
    // In degrees and wrapping round, so a turn has to be summed from small differences and not
    // taken as end minus start.
    float heading() { return w.find("/Vehicle").transform().eulerAngles().y; }
    void hold(const char* key, bool down) {
        if (down)
            mapper.keyDown(key);
        else
            mapper.keyUp(key);
    }
};

struct Figures {
    // Time to the case's accelTo, whatever that is. It stays at -1 if the speed is never reached,
    // which then fails the low end of the range.
    float zeroToFifty = -1.0f;
    float topSpeed = 0.0f;
    float braking = 0.0f;
    float turningCircle = 0.0f;
    float turnRate = 0.0f;
};

// Each block builds a fresh vehicle, so no speed, heading or held key carries over. The first
// block must come first because the other two read f.topSpeed.
Figures measure(const HandlingCase& c) {
    Figures f;
    {
        Driven d(c);
        d.hold("w", true);
        for (float t = 0.0f; t < 25.0f; t += kHandlingStep) {
            d.w.step();
            // Takes the first crossing only. The step has already been run, so its end time is
            // recorded: a speed reached in the very first step counts as 0.02 s.
            if (f.zeroToFifty < 0.0f && d.speed() >= c.accelTo / kKmh) f.zeroToFifty = t + kHandlingStep;
        }
        f.topSpeed = d.speed() * kKmh;
    }
    {
        Driven d(c);
        d.hold("w", true);
        // A vehicle that cannot reach 50 km/h brakes from just under its own top: with a top of 40
        // it brakes from 38. Aiming at the full top could leave the loop below waiting until its
        // limit of 6000 steps, or 120 s.
        const float brakeFrom = std::min(kFifty, f.topSpeed / kKmh * 0.95f);
        for (int i = 0; i < 6000 && d.speed() < brakeFrom; ++i) d.w.step();
        d.hold("w", false);
        d.hold("s", true);
        const glm::vec3 start = d.position();
        // Ends near standstill, or after 60 s. The braking figure is the straight line between the
        // two points, not the path driven.
        for (int i = 0; i < 3000 && d.speed() > 0.3f; ++i) d.w.step();
        f.braking = glm::distance(d.position(), start);
    }
    {
        Driven d(c);
        d.hold("w", true);
        // At most 20 km/h, or 80% of the top speed for something slower: a top of 20 would give
        // 16.
        const float cruise = std::min(20.0f / kKmh, f.topSpeed / kKmh * 0.8f);
        for (int i = 0; i < 6000 && d.speed() < cruise; ++i) d.w.step();
        d.hold("w", false);  // coasting at that speed, full lock
        d.hold("d", true);
        // Half a second that is left out of the figures, so that the steering going over does not
        // widen the circle.
        d.w.step(25);  // into the turn
        const float before = d.heading();
        float turned = 0.0f, path = 0.0f, last = before;
        glm::vec3 at = d.position();
        for (int i = 0; i < 100; ++i) {
            d.w.step();
            const float now = d.heading();
            // The shortest way round between neighbouring steps: 359 to 1 adds 2 degrees, not
            // -358. Left and right keep their signs until the end.
            turned += engine::math::deltaAngle(last, now);
            last = now;
            path += glm::distance(d.position(), at);
            at = d.position();
        }
        f.turnRate = std::abs(turned) / (100 * kHandlingStep);
        // Path divided by angle in radians is the radius, and twice that is the circle: 10 m over
        // 90 degrees gives 2 * 10 / 1.571, about 12.7 m. A turn of a degree or less would divide
        // by almost nothing, so it gets a huge circle that fails the high end.
        f.turningCircle = std::abs(turned) > 1.0f ? 2.0f * path / glm::radians(std::abs(turned)) : 1e6f;
    }
    return f;
}

class Handling : public ::testing::TestWithParam<HandlingCase> {};

// Through the keys a player holds; the figures are quoted in docs/vehicles-handling.md.
TEST_P(Handling, AccelerationTopSpeedBrakingAndTurningFitTheClass) {
    const HandlingCase& c = GetParam();
    const Figures f = measure(c);
    EXPECT_GE(f.zeroToFifty, c.accelerating.low)
        << c.name << " jumps away (or never reaches " << c.accelTo << " km/h)";
    EXPECT_LE(f.zeroToFifty, c.accelerating.high) << c.name << " is sluggish";
    EXPECT_GE(f.topSpeed, c.topSpeed.low) << c.name;
    EXPECT_LE(f.topSpeed, c.topSpeed.high) << c.name << " is too fast for a harbour";
    EXPECT_GE(f.braking, c.brakingFrom50.low) << c.name;
    EXPECT_LE(f.braking, c.brakingFrom50.high) << c.name << " takes too long to stop from 50 km/h";
    EXPECT_GE(f.turningCircle, c.turningCircle.low) << c.name << " turns on the spot";
    EXPECT_LE(f.turningCircle, c.turningCircle.high) << c.name << " cannot turn in a harbour street";
    std::cout << c.name << ": 0-" << c.accelTo << " km/h " << f.zeroToFifty << " s, top " << f.topSpeed
              << " km/h, braking " << f.braking << " m, circle " << f.turningCircle << " m, turning "
              << f.turnRate << " deg/s\n";
}

// The ranges follow the fields' order: braking, circle, acceleration, top speed. The Jeep must
// stop in 2 to 20 m, turn in 6 to 30 m, reach 50 km/h in 3 to 5 s and top out at 60 to 100 km/h.
INSTANTIATE_TEST_SUITE_P(
    Classes, Handling,
    ::testing::Values(HandlingCase{"Jeep", "jeep", {2, 20}, {6, 30}, {3, 5}, {60, 100}},
                      HandlingCase{"Hummer", "hummer", {2, 20}, {6, 30}, {3, 5}, {60, 100}},
                      HandlingCase{"Truck", "truck", {2, 25}, {8, 40}, {6, 10}, {50, 80}},
                      HandlingCase{"TankTruck", "tankTruck", {2, 25}, {8, 40}, {6, 10}, {50, 80}},
                      HandlingCase{"TrailerTruck", "trailerTruck", {2, 25}, {8, 50}, {8, 14}, {50, 80}},
                      // a tank turns tight on the spot; rolling, its tracks sweep wide
                      HandlingCase{"Tank", "tank", {1, 20}, {0, 80}, {3, 10}, {30, 60}, 30.0f}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace

namespace {

// The Ship prefab (its own 6 x 3 x 20 m hull) on open water, loaded as a session loads it and
// driven by the player's keys.
class ShipHandling : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // An exception thrown in SetUp is reported as a failure and the test body is skipped, so
        // the helpers below never look for a ship that was not built.
        if (!session_.start(error)) throw std::runtime_error(error);
        // The water is 10 m deep and centred at y = -5, which puts its surface at y = 0. It is a
        // trigger, so the hull can sink into it.
        const std::string scene = R"({"objects": [
  {"name": "Sea", "tag": "Water", "transform": {"position": [0, -5, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [4000, 10, 4000], "isTrigger": true}}]},
  {"prefab": "prefabs/vehicles/Ship.json", "name": "Ship", "transform": {"position": [0, -0.8, 0]}}]})";
        engine::SceneManager& scenes = session_.engine().scenes();
        scenes.setBuildList({{0, "Sea", ""}});
        // The scene text is captured by value because the local string ends with SetUp while the
        // builder stays with the scene manager.
        scenes.setBuilder([this, scene](engine::Scene& s, const engine::BuildEntry&, std::string& why) {
            return session_.loader().buildFromText(s, scene, "sea", why);
        });
        if (!scenes.loadNow(0)) throw std::runtime_error("the sea scene was not built");
        frames(50);
    }
    void TearDown() override { std::filesystem::remove_all(session_.options().dataDir); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) session_.frame();
    }
    void hold(const char* key, bool down) {
        if (down)
            session_.input().keyDown(key);
        else
            session_.input().keyUp(key);
    }
    // Looked up by path on each call and dereferenced at once, so it may be used only after SetUp
    // has loaded the sea.
    engine::SceneObject& ship() { return *session_.engine().scene().findPath("/Ship"); }
    float speed() { return ship().getComponent<engine::VehicleController>()->forwardSpeed(); }
    float heading() { return ship().transform().eulerAngles().y; }

private:
    // Static because it runs while session_ is being initialised, before the fixture is fully
    // constructed.
    static runner::SessionOptions options() {
        runner::SessionOptions o;
        o.contentRoot = vehicle_test::shippedContent();
        o.dataDir = std::filesystem::temp_directory_path() / "portside-ship-handling";
        o.frameTime = static_cast<double>(kHandlingStep);
        return o;
    }

    runner::GameSession session_{options()};
};

constexpr float kHull = 20.0f;  // m, the prefab's collider

// Full ahead for 30 s is cruising; then the rudder over with the engine on, then full astern.
TEST_F(ShipHandling, TurnsIntoABerthAtCruiseAndStopsWithinThreeHulls) {
    hold("w", true);
    frames(1500);
    const float cruise = speed();
    EXPECT_GT(cruise * kKmh, 15.0f) << "the ship barely moves";
    EXPECT_LT(cruise * kKmh, 80.0f) << "too fast for a harbour";

    hold("d", true);
    frames(100);  // rudder over and the swing built up
    // Summed frame by frame. The limit of 45 deg/s allows 225 degrees in these 5 s, and one
    // end-to-start difference would read that as -135.
    float turned = 0.0f, last = heading();
    for (int i = 0; i < 250; ++i) {
        frames(1);
        turned += engine::math::deltaAngle(last, heading());
        last = heading();
    }
    const float turnRate = std::abs(turned) / (250 * kHandlingStep);
    EXPECT_GE(turnRate, 8.0f) << "a player cannot steer it into a berth";
    EXPECT_LE(turnRate, 45.0f) << "it spins like a jet ski";
    EXPECT_GT(turned, 0.0f) << "D turns it toward +X";
    hold("d", false);

    // Ten seconds with the rudder released, so that the stopping distance is not measured out of a
    // turn.
    frames(500);  // straight and back at cruise
    hold("w", false);
    hold("s", true);
    const glm::vec3 start = ship().transform().position();
    // Declared outside the loop because it is checked afterwards: 3000 means that the ship was
    // still moving after 60 s.
    int n = 0;
    for (; n < 3000 && speed() > 0.3f; ++n) frames(1);
    const float stopping = glm::distance(ship().transform().position(), start);
    EXPECT_LT(n, 3000) << "full astern never stops it";
    // Three hulls are 60 m, measured in a straight line from where S was pressed.
    EXPECT_LE(stopping, 3.0f * kHull);
    std::cout << "Ship: cruise " << cruise * kKmh << " km/h, turning " << turnRate << " deg/s, stops in "
              << stopping << " m (" << n * kHandlingStep << " s)\n";
}

}  // namespace
