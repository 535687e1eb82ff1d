/*
 * Plays the player's part against VehicleUserControl and checks what reaches the VehicleController
 * and how the vehicle then moves. Keys and gamepad events go in through InputMapper, while HUD
 * buttons and the stick are worked directly on their components. Held input reaches the controller
 * when a frame is stepped, so a test changes the input, steps, then reads throttle, brake,
 * steering or handbrake. Waits of a step or two check the controls themselves; longer ones let the
 * physics answer. The tests start from a settled PlayerTruck, except the jet ski one, which builds
 * its own scene.
 */
#include "VehicleFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleUserControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace vehicle_test;

namespace {

// A truck on flat ground driven by the player's controls: keys and gamepad through the input
// mapper, five hold buttons and a stick as the HUD would have them, and a second truck put away.
struct PlayerTruck {
    // Members are built in the order they are declared: the scene first, then the Input installed
    // in its engine, then the mapper that feeds that Input. Reordering them would use one before
    // it exists.
    VehicleScene w{[](engine::Scene& s) {
        flatGround(s);
        const engine::VehicleDefinition truck = definition("truck");
        engine::VehicleFactory::spawn(s, truck, "Truck", {0, 1.6f, 0});
        engine::VehicleFactory::spawn(s, truck, "Spare", {20, 1.6f, 0});
        engine::SceneObject& hud = s.createObject("HUD");
        for (const char* name : {"Go", "Stop", "Left", "Right", "Handbrake"})
            s.createObject(name, &hud).addComponent<engine::Button>();
        s.createObject("Stick", &hud).addComponent<engine::Joystick>();
        // Both trucks are wired to the same buttons and stick, so which of them obeys depends on
        // which is active.
        for (const char* path : {"/Truck", "/Spare"}) {
            auto& hands = s.findPath(path)->addComponent<engine::VehicleUserControl>();
            hands.accelerateButton.reset(s.findPath("/HUD/Go")->getComponent<engine::Button>());
            hands.brakeButton.reset(s.findPath("/HUD/Stop")->getComponent<engine::Button>());
            hands.leftButton.reset(s.findPath("/HUD/Left")->getComponent<engine::Button>());
            hands.rightButton.reset(s.findPath("/HUD/Right")->getComponent<engine::Button>());
            hands.handbrakeButton.reset(s.findPath("/HUD/Handbrake")->getComponent<engine::Button>());
            hands.joystick.reset(s.findPath("/HUD/Stick")->getComponent<engine::Joystick>());
        }
        s.findPath("/Spare")->setActive(false);
    }};
    engine::Input& input = engine::Input::install(w.engine);
    engine::InputMapper mapper{input};

    PlayerTruck() { w.step(50); }  // settled on its wheels

    engine::SceneObject& truck() { return w.find("/Truck"); }
    engine::VehicleController& controller(const char* path = "/Truck") {
        return part<engine::VehicleController>(w.find(path));
    }
    engine::VehicleUserControl& hands() { return part<engine::VehicleUserControl>(truck()); }
    engine::Button& button(const char* path) { return part<engine::Button>(w.find(path)); }
    engine::Joystick& stick() { return part<engine::Joystick>(w.find("/HUD/Stick")); }
    float speed() { return controller().forwardSpeed(); }
};

// One way of asking for drive and steering; `amount` is -1, 0 or 1 (0 lets go).
struct Source {
    const char* name;
    std::function<void(PlayerTruck&, int amount)> drive;
    std::function<void(PlayerTruck&, int amount)> steer;
};

// GoogleTest finds this by argument lookup and prints the name in failure messages, where it would
// otherwise dump the object's raw bytes.
void PrintTo(const Source& s, std::ostream* os) {
    *os << s.name;
}

// Lifts whichever key isn't wanted, so going from 1 to -1 leaves one key down and 0 leaves none.
void keyPair(PlayerTruck& t, const char* negative, const char* positive, int amount) {
    if (amount > 0)
        t.mapper.keyDown(positive);
    else
        t.mapper.keyUp(positive);
    if (amount < 0)
        t.mapper.keyDown(negative);
    else
        t.mapper.keyUp(negative);
}

void buttonPair(PlayerTruck& t, const char* negative, const char* positive, int amount) {
    // Checks held() first so that repeating an amount sends no second press or release to the
    // button.
    auto hold = [&](const char* path, bool on) {
        engine::Button& b = t.button(path);
        if (on && !b.held()) b.onPointerDown({});
        if (!on && b.held()) b.onPointerUp({});
    };
    hold(positive, amount > 0);
    hold(negative, amount < 0);
}

// All sources take 1 as forward or right. The gamepad's vertical axis is negated because pushing
// it forward reads as negative. setDeflection sets both axes at once, so the stick's functions
// pass the other axis back unchanged and steering doesn't drop the drive.
const Source kSources[] = {
    {"Wasd", [](PlayerTruck& t, int a) { keyPair(t, "s", "w", a); },
     [](PlayerTruck& t, int a) { keyPair(t, "a", "d", a); }},
    {"Arrows", [](PlayerTruck& t, int a) { keyPair(t, "down", "up", a); },
     [](PlayerTruck& t, int a) { keyPair(t, "left", "right", a); }},
    {"Gamepad", [](PlayerTruck& t, int a) { t.mapper.gamepadAxis(1, -static_cast<float>(a), 0, true); },
     [](PlayerTruck& t, int a) { t.mapper.gamepadAxis(0, static_cast<float>(a)); }},
    {"HoldButtons", [](PlayerTruck& t, int a) { buttonPair(t, "/HUD/Stop", "/HUD/Go", a); },
     [](PlayerTruck& t, int a) { buttonPair(t, "/HUD/Left", "/HUD/Right", a); }},
    {"Stick",
     [](PlayerTruck& t, int a) { t.stick().setDeflection(t.stick().horizontal(), static_cast<float>(a)); },
     [](PlayerTruck& t, int a) { t.stick().setDeflection(static_cast<float>(a), t.stick().vertical()); }},
};

class PlayerInput : public ::testing::TestWithParam<std::tuple<Source, int>> {};

TEST_P(PlayerInput, DrivesTheTruckForwardAndSteersItThenLetsTheIdleBrakeStopIt) {
    const auto& [source, side] = GetParam();
    PlayerTruck t;
    const glm::vec3 start = t.truck().transform().position();
    source.drive(t, 1);
    t.w.step(100);
    EXPECT_GT(t.speed(), 3.0f);
    EXPECT_GT(t.truck().transform().position().z - start.z, 4.0f);
    EXPECT_NEAR(t.truck().transform().position().x, start.x, 0.3f);

    source.steer(t, side);
    t.w.step(80);
    // Multiplying by the side lets one comparison serve both: steering of -0.7 with side -1
    // becomes 0.7.
    EXPECT_GT(side * t.controller().steering, 0.5f);
    EXPECT_LT(side * t.controller().steering, 1.0f) << "less lock when rolling";
    EXPECT_GT(side * t.truck().transform().forward().x, 0.1f);
    EXPECT_GT(side * (t.truck().transform().position().x - start.x), 0.3f);

    source.steer(t, 0);
    source.drive(t, 0);
    // Two steps are enough for the controls to let go: steering is back at exactly 0 and the idle
    // brake takes over. Coming to a stand is given the five seconds after that.
    t.w.step(2);
    EXPECT_FALSE(t.hands().driving());
    EXPECT_EQ(t.controller().throttle, 0.0f);
    EXPECT_EQ(t.controller().steering, 0.0f);
    EXPECT_FLOAT_EQ(t.controller().brake, t.hands().idleBrake);
    t.w.step(250);
    EXPECT_NEAR(t.speed(), 0.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, PlayerInput,
                         ::testing::Combine(::testing::ValuesIn(kSources), ::testing::Values(1, -1)),
                         [](const auto& p) {
                             // Gives names such as WasdRight; test names must be unique and made
                             // of letters, digits and underscores.
                             return std::string(std::get<0>(p.param).name) +
                                    (std::get<1>(p.param) > 0 ? "Right" : "Left");
                         });

struct SteeringCase {
    const char* name;
    float rollFirst;  // seconds of full throttle before steering
    int steps;        // of 0.02 s with the right key held
    float low, high;  // where the wheels' steering must be
};

class KeySteering : public ::testing::TestWithParam<SteeringCase> {};

// Keys ease the wheels toward the lock, and the lock shrinks with speed.
TEST_P(KeySteering, EasesInWithLessLockAtSpeed) {
    const SteeringCase& c = GetParam();
    PlayerTruck t;
    if (c.rollFirst > 0.0f) {
        t.mapper.keyDown("w");
        t.w.step(static_cast<int>(c.rollFirst / 0.02f));
    }
    t.mapper.keyDown("d");
    t.w.step(c.steps);
    EXPECT_GE(t.controller().steering, c.low) << c.name;
    EXPECT_LE(t.controller().steering, c.high) << c.name;
}

// The first case bounds the easing from both ends: after one step the wheels must have moved, but
// no further than 0.2. Fifteen steps are 0.3 s, by when a standing truck must have nearly all its
// lock.
INSTANTIATE_TEST_SUITE_P(Vehicles, KeySteering,
                         ::testing::Values(SteeringCase{"FirstFrameIsNotFullLock", 0.0f, 1, 0.01f, 0.2f},
                                           SteeringCase{"FullLockStandingAfterAQuarterSecond", 0.0f, 15,
                                                        0.97f, 1.0f},
                                           SteeringCase{"LessLockAtSpeed", 8.0f, 50, 0.4f, 0.8f}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(PlayerControl, WithoutAnIdleBrakeTheTruckRollsOnAfterLettingGo) {
    // The two runs differ in the idle brake alone: after 2 s of throttle and 4 s of coasting, one
    // stands and the other still rolls.
    for (float idle : {0.3f, 0.0f}) {
        PlayerTruck t;
        t.hands().idleBrake = idle;
        t.mapper.keyDown("w");
        t.w.step(100);
        t.mapper.keyUp("w");
        t.w.step(200);
        if (idle > 0.0f)
            EXPECT_NEAR(t.speed(), 0.0f, 0.1f);
        else
            EXPECT_GT(t.speed(), 2.0f);
    }
}

TEST(PlayerControl, BackBrakesWhileRollingForwardAndReversesOnceStopped) {
    PlayerTruck t;
    buttonPair(t, "/HUD/Stop", "/HUD/Go", 1);
    t.w.step(100);
    const float rolling = t.speed();
    ASSERT_GT(rolling, 3.0f);
    buttonPair(t, "/HUD/Stop", "/HUD/Go", -1);
    // Two steps change the pedals but don't stop the truck, so this catches the braking phase. The
    // 250 steps further down cover both the stop and the start of reversing, where the brake gives
    // way to throttle -1.
    t.w.step(2);
    EXPECT_EQ(t.controller().throttle, 0.0f);
    EXPECT_EQ(t.controller().brake, 1.0f);
    EXPECT_LT(t.speed(), rolling);
    t.w.step(250);
    EXPECT_LT(t.speed(), -1.0f);
    EXPECT_EQ(t.controller().throttle, -1.0f);
    EXPECT_EQ(t.controller().brake, 0.0f);
    // Forward while backing up brakes first too.
    buttonPair(t, "/HUD/Stop", "/HUD/Go", 1);
    t.w.step(2);
    EXPECT_EQ(t.controller().throttle, 0.0f);
    EXPECT_EQ(t.controller().brake, 1.0f);
}

TEST(PlayerControl, OnlyTheActiveVehicleListensAndOnePutAwayLetsGo) {
    PlayerTruck t;
    const glm::vec3 spareAt = t.w.find("/Spare").transform().position();
    t.mapper.keyDown("w");
    t.w.step(60);
    EXPECT_EQ(t.controller("/Spare").throttle, 0.0f);
    // Exact equality is meant: an inactive vehicle must not move at all, not even settle on its
    // wheels.
    EXPECT_EQ(t.w.find("/Spare").transform().position(), spareAt);
    EXPECT_FALSE(part<engine::VehicleUserControl>(t.w.find("/Spare")).driving());

    // Swapping vehicles with the key still down: the one put away keeps no throttle.
    t.truck().setActive(false);
    t.w.find("/Spare").setActive(true);
    // Read before any step, so the throttle must drop in setActive itself, not in a later frame.
    EXPECT_EQ(t.controller().throttle, 0.0f);
    t.w.step(60);
    EXPECT_EQ(t.controller("/Spare").throttle, 1.0f);
    EXPECT_GT(t.controller("/Spare").forwardSpeed(), 1.0f);
    // The key goes up before the truck comes back, so any throttle found on it afterwards would be
    // left over from before.
    t.mapper.keyUp("w");
    t.w.step(1);
    t.truck().setActive(true);
    t.w.step(150);
    EXPECT_EQ(t.controller().throttle, 0.0f);
    EXPECT_NEAR(t.speed(), 0.0f, 0.1f);
}

TEST(PlayerControl, NothingHeldLeavesTheControllerToWhoeverElseDrivesIt) {
    PlayerTruck t;
    t.controller().throttle = 0.5f;
    t.controller().steering = -0.25f;
    t.w.step(60);
    EXPECT_EQ(t.controller().throttle, 0.5f);
    EXPECT_EQ(t.controller().steering, -0.25f);
    EXPECT_GT(t.speed(), 1.0f);
    // The player's input wins while held.
    t.mapper.keyDown("d");
    // Holding the steering key alone takes over the throttle too: the 0.5 set above goes to 0.
    t.w.step(2);
    EXPECT_GT(t.controller().steering, 0.0f);
    EXPECT_EQ(t.controller().throttle, 0.0f);
}

TEST(PlayerControl, HiddenOrBlockedControlsDriveNothing) {
    PlayerTruck t;
    t.stick().setDeflection(0.0f, 1.0f);
    t.w.find("/HUD/Stick").setActive(false);
    t.stick().setDeflection(0.0f, 1.0f);  // as a script may set a hidden stick
    buttonPair(t, "/HUD/Stop", "/HUD/Go", 1);
    // The press is blocked, not dropped: once interactable again, the button drives without a new
    // press. Hiding it, tested further down, does drop the press.
    t.button("/HUD/Go").setInteractable(false);
    t.w.step(60);
    EXPECT_FALSE(t.hands().driving());
    EXPECT_NEAR(t.speed(), 0.0f, 0.1f);

    // A button hidden while held is let go: shown again it is not held until pressed anew.
    t.button("/HUD/Go").setInteractable(true);
    t.w.step(2);
    EXPECT_TRUE(t.hands().driving());
    t.w.find("/HUD/Go").setActive(false);
    // Hidden and shown with no frame between, so the release must come from the hiding itself.
    t.w.find("/HUD/Go").setActive(true);
    EXPECT_FALSE(t.button("/HUD/Go").held());
    t.w.step(2);
    EXPECT_FALSE(t.hands().driving());
    EXPECT_EQ(t.controller().throttle, 0.0f);
}

TEST(PlayerControl, SpaceOrTheGamepadButtonPullsTheHandbrake) {
    PlayerTruck t;
    t.mapper.keyDown("space");
    t.w.step(2);
    EXPECT_EQ(t.controller().handbrake, 1.0f);
    t.mapper.keyUp("space");
    t.w.step(2);
    EXPECT_EQ(t.controller().handbrake, 0.0f);
    t.mapper.gamepadButton(0, true);  // A presses buttons; it is not the handbrake
    t.w.step(2);
    EXPECT_EQ(t.controller().handbrake, 0.0f);
    t.mapper.gamepadButton(0, false);
    t.mapper.gamepadButton(2, true);  // X
    t.w.step(2);
    EXPECT_EQ(t.controller().handbrake, 1.0f);
    // Setting -1 unbinds the gamepad button while it is still down, so the handbrake lets go with
    // no release event.
    t.hands().handbrakeGamepadButton = -1;
    t.w.step(1);
    EXPECT_EQ(t.controller().handbrake, 0.0f);
}

// The HUD's handbrake holds the wheels while pressed, also with the pedal down, and lets go when
// released or hidden.
TEST(PlayerControl, TheHandbrakeButtonHoldsTheHandbrakeWhilePressed) {
    PlayerTruck t;
    buttonPair(t, "/HUD/Stop", "/HUD/Go", 1);
    t.w.step(90);
    const float rolling = t.speed();
    ASSERT_GT(rolling, 1.0f);
    t.button("/HUD/Handbrake").onPointerDown({});
    t.w.step(2);
    EXPECT_EQ(t.controller().handbrake, 1.0f);
    EXPECT_EQ(t.controller().throttle, 1.0f);
    t.button("/HUD/Handbrake").onPointerUp({});
    t.w.step(2);
    EXPECT_EQ(t.controller().handbrake, 0.0f);

    buttonPair(t, "/HUD/Stop", "/HUD/Go", 0);
    // With the pedal up, the handbrake is the one control held, and that alone counts as driving.
    t.button("/HUD/Handbrake").onPointerDown({});
    t.w.step(2);
    EXPECT_TRUE(t.hands().driving());
    EXPECT_EQ(t.controller().handbrake, 1.0f);
    t.w.find("/HUD/Handbrake").setActive(false);
    t.w.step(2);
    EXPECT_FALSE(t.hands().driving());
    EXPECT_EQ(t.controller().handbrake, 0.0f);
}

TEST(PlayerControl, OnWaterBackIsAsternThrustNotABrake) {
    VehicleScene w([](engine::Scene& s) {
        engine::VehicleFactory::spawn(s, definition("jetSki"), "Ski", {0, 0, 0});
        s.findPath("/Ski")->addComponent<engine::VehicleUserControl>();
    });
    engine::InputMapper mapper{engine::Input::install(w.engine)};
    // There is no water in this scene to carry the ski, so gravity is turned off to keep it from
    // falling. VelocityChange adds 5 m/s whatever the mass.
    part<engine::Rigidbody>(w.find("/Ski")).useGravity = false;
    part<engine::Rigidbody>(w.find("/Ski")).addForce({0, 0, 5}, engine::ForceMode::VelocityChange);
    w.step(5);
    ASSERT_GT(part<engine::VehicleController>(w.find("/Ski")).forwardSpeed(), 2.0f);
    mapper.keyDown("s");
    // The ski is still going forward here, a state in which the truck would get brake 1 and
    // throttle 0.
    w.step(2);
    EXPECT_EQ(part<engine::VehicleController>(w.find("/Ski")).throttle, -1.0f);
    EXPECT_EQ(part<engine::VehicleController>(w.find("/Ski")).brake, 0.0f);
}

}  // namespace
