#include "InputFixture.h"
#include "tests/engine/vehicle/VehicleFixture.h"

#include "engine/vehicle/VehicleUserControl.h"

#include <functional>
#include <string>
#include <vector>

using vehicle_test::part;
using window::KeyBindings;
using W = window_test::InputWorld;

namespace {

// A truck on flat ground with its VehicleUserControl, and the window's way in: SDL events made by
// hand go through the translator and the bindings (with any override) into the engine's Input,
// whose axes the bindings set up. Each frame is one physics step.
struct WindowTruck {
    vehicle_test::VehicleScene w{[](engine::Scene& s) {
        vehicle_test::flatGround(s);
        engine::SceneObject& truck =
            engine::VehicleFactory::spawn(s, vehicle_test::definition("truck"), "Truck", {0, 1.6f, 0});
        truck.addComponent<engine::VehicleUserControl>();
    }};
    engine::Input& input = engine::Input::install(w.engine);
    engine::InputMapper mapper{input};
    KeyBindings bindings;
    std::unique_ptr<window::InputTranslator> translator;

    explicit WindowTruck(const std::string& overrides = "") {
        bindings = W::shipped();
        std::vector<std::string> problems;
        if (!overrides.empty()) bindings.applyOverrides(overrides, "mine.json", problems);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        // Axes and translator are both made after the overrides are applied, so that both work
        // from the player's bindings.
        bindings.setUpAxes(input);
        translator = std::make_unique<window::InputTranslator>(bindings);
        // The truck is spawned at a height of 1.6 and has to drop first; otherwise speeds and
        // positions would include the fall.
        w.step(50);  // settled on its wheels
    }

    void send(const SDL_Event& e) { translator->translate(e, mapper); }
    engine::VehicleController& vehicle() { return part<engine::VehicleController>(w.find("/Truck")); }
    engine::VehicleUserControl& hands() { return part<engine::VehicleUserControl>(w.find("/Truck")); }
};

// One input a player holds, and what it asks of the controller while held.
struct Hold {
    const char* what;
    SDL_Event down, up;
    // A pointer to member, so that one test body can read whichever control the row is about.
    float engine::VehicleController::*field;
    float value;
    // Set for the brake rows alone: they expect brake at 1 from a truck that is already moving
    // ahead.
    bool rollFirst = false;  // rolling forward at speed when it goes down
};

std::vector<Hold> holds() {
    using VC = engine::VehicleController;
    return {
        {"W", W::key(SDLK_w, true), W::key(SDLK_w, false), &VC::throttle, 1.0f},
        {"the up arrow", W::key(SDLK_UP, true), W::key(SDLK_UP, false), &VC::throttle, 1.0f},
        {"the right trigger", W::padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f),
         W::padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f), &VC::throttle, 1.0f},
        {"the left stick up", W::padAxis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f),
         W::padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f), &VC::throttle, 1.0f},
        {"A", W::key(SDLK_a, true), W::key(SDLK_a, false), &VC::steering, -1.0f},
        {"the right arrow", W::key(SDLK_RIGHT, true), W::key(SDLK_RIGHT, false), &VC::steering, 1.0f},
        {"the d-pad left", W::padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
         W::padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false), &VC::steering, -1.0f},
        {"Space", W::key(SDLK_SPACE, true), W::key(SDLK_SPACE, false), &VC::handbrake, 1.0f},
        {"gamepad X", W::padButton(SDL_CONTROLLER_BUTTON_X, true),
         W::padButton(SDL_CONTROLLER_BUTTON_X, false), &VC::handbrake, 1.0f},
        {"S while rolling ahead", W::key(SDLK_s, true), W::key(SDLK_s, false), &VC::brake, 1.0f, true},
        {"the left trigger while rolling ahead", W::padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f),
         W::padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f), &VC::brake, 1.0f, true},
    };
}

TEST(WindowDriving, KeysAndGamepadDriveTheVehicleThroughItsOwnControlAndLetGoOnce) {
    for (const Hold& h : holds()) {
        SCOPED_TRACE(h.what);
        WindowTruck t;
        if (h.rollFirst) {
            t.vehicle().throttle = 1.0f;  // as a script or a pedal would
            t.w.step(300);                // fast enough to still roll after half a second of braking
            ASSERT_GT(t.vehicle().forwardSpeed(), 8.0f);
        }
        t.vehicle().throttle = 0.3f;
        t.w.step(2);
        EXPECT_FALSE(t.hands().driving()) << "nothing held: the controller is left alone";
        EXPECT_FLOAT_EQ(t.vehicle().throttle, 0.3f);

        t.send(h.down);
        t.w.step(25);  // the wheels ease to full lock within half a second
        EXPECT_TRUE(t.hands().driving());
        EXPECT_NEAR(t.vehicle().*h.field, h.value, 0.05f);

        t.send(h.up);
        t.w.step(2);
        EXPECT_FALSE(t.hands().driving());
        EXPECT_EQ(t.vehicle().throttle, 0.0f);
        EXPECT_EQ(t.vehicle().steering, 0.0f);
        EXPECT_EQ(t.vehicle().handbrake, 0.0f);
        EXPECT_FLOAT_EQ(t.vehicle().brake, t.hands().idleBrake);

        t.vehicle().throttle = 0.6f;  // let go once: what others set afterwards stays
        t.w.step(2);
        EXPECT_FLOAT_EQ(t.vehicle().throttle, 0.6f);
    }
}

TEST(WindowDriving, HoldingAheadDrivesTheTruckOff) {
    WindowTruck t;
    // Taken after the constructor has let the truck settle, so the difference is driving alone;
    // the truck faces +Z.
    const float startZ = t.w.find("/Truck").transform().position().z;
    t.send(W::key(SDLK_w, true));
    t.w.step(100);
    EXPECT_GT(t.vehicle().forwardSpeed(), 3.0f);
    EXPECT_GT(t.w.find("/Truck").transform().position().z - startZ, 4.0f);
}

// After an override, what the override names drives, and what it took away does not.
struct Rebound {
    const char* overrides;
    // Each event is tried on a truck of its own, so one that works cannot hide another that does
    // not.
    std::vector<SDL_Event> drives;
    std::vector<SDL_Event> doesNot;
    float engine::VehicleController::*field;
};

TEST(WindowDriving, ARebindingInThePlayersFileChangesWhatDrives) {
    using VC = engine::VehicleController;
    const std::vector<Rebound> cases = {
        {R"({"accelerate": {"keyboard": ["T"]}})",
         {W::key(SDLK_t, true)},
         {W::key(SDLK_w, true), W::key(SDLK_UP, true)},
         &VC::throttle},
        {R"({"steer left": {"keyboard": ["J"]}})",
         {W::key(SDLK_j, true)},
         {W::key(SDLK_a, true), W::key(SDLK_LEFT, true)},
         &VC::steering},
        {R"({"handbrake": {"keyboard": ["B"], "gamepad": ["rightshoulder"]}})",
         {W::key(SDLK_b, true), W::padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true)},
         {W::key(SDLK_SPACE, true), W::padButton(SDL_CONTROLLER_BUTTON_X, true),
          // the vehicle's own gamepad button: in the window only the bindings work the pad
          W::padButton(SDL_CONTROLLER_BUTTON_A, true)},
         &VC::handbrake},
    };
    for (const Rebound& c : cases) {
        SCOPED_TRACE(c.overrides);
        for (const SDL_Event& e : c.drives) {
            WindowTruck t(c.overrides);
            t.send(e);
            t.w.step(2);
            EXPECT_NE(t.vehicle().*c.field, 0.0f);
        }
        for (const SDL_Event& e : c.doesNot) {
            WindowTruck t(c.overrides);
            t.send(e);
            t.w.step(2);
            EXPECT_FALSE(t.hands().driving());
            EXPECT_EQ(t.vehicle().*c.field, 0.0f);
        }
    }
}

}  // namespace
