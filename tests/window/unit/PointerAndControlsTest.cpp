/*
 * Drives the window's input path from made-up SDL events to what the player sees: button presses,
 * joystick deflection and a vehicle reset. A test sends events, which the translator passes to the
 * engine's input through the mapper, then runs a frame so that the pointer router and the player
 * controls act on them. Buttons append to a shared log, so one comparison checks both which events
 * happened and in what order.
 */
#include "InputFixture.h"

#include "app/window/PlayerControls.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Joystick.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenModel.h"
#include "engine/vehicle/VehicleController.h"

#include <string>
#include <vector>

namespace {

// An 800 x 600 screen with the window's input systems: SDL events go through the translator into
// the engine's Input (its axes set up by the bindings), then to the UI, the on-screen joysticks
// and the player's vehicle, a frame at a time.
struct Desk : ::testing::Test {
    engine::Engine engine;
    // Members are built in the order declared, and those below take references to earlier ones, so
    // engine and input must stay ahead of the mapper, router, controls and canvas.
    engine::Input& input = engine::Input::install(engine);
    engine::InputMapper mapper{input};
    window::KeyBindings bindings = window_test::InputWorld::shipped();
    window::InputTranslator translator{bindings};
    engine::PointerRouter router{engine, input};
    window::PlayerControls controls{engine, input, bindings};
    engine::SceneObject& canvas = makeCanvas();
    std::vector<std::string> log;

    Desk() {
        bindings.setUpAxes(input);
        engine.addSystem(router);
        engine.addSystem(controls);
        // The window is 400 x 300 units and the drawable 800 x 600 pixels, so mouse positions
        // double: 375 becomes 750.
        translator.setViewport({400.0f, 300.0f}, {800.0f, 600.0f});  // a high-density window
    }

    engine::SceneObject& makeCanvas() {
        // Same size as the drawable set in the constructor, so a drawable pixel is one unit on the
        // UI screen.
        engine.provide(std::make_shared<engine::ScreenModel>(glm::vec2(800.0f, 600.0f)));
        engine::SceneObject& c = engine.scene().createObject("HUD");
        c.addComponent<engine::RectTransform>();
        c.addComponent<engine::Canvas>();
        return c;
    }
    // A button whose canvas rectangle (y up) is (x, y, w, h); it logs its presses, releases, clicks.
    engine::Button& button(const std::string& name, float x, float y, float w, float h) {
        engine::SceneObject& o = canvas.createChild(name);
        auto& rect = o.addComponent<engine::RectTransform>();
        // With anchors and pivot at the lower left, the anchored position is the button's own
        // lower left corner and the size delta its full size. A button at y 500 and 100 high
        // therefore covers 0 to 100 counted down from the top of the 600 high screen.
        rect.setAnchors({0.0f, 0.0f});
        rect.setPivot({0.0f, 0.0f});
        rect.setSizeDelta({w, h});
        rect.setAnchoredPosition({x, y});
        o.addComponent<engine::Image>();
        auto& b = o.addComponent<engine::Button>();
        // The name is captured by value because the listeners outlive this call.
        b.addPressListener([this, name] { log.push_back(name + " down"); });
        b.addReleaseListener([this, name] { log.push_back(name + " up"); });
        b.addClickListener([this, name] { log.push_back(name + " click"); });
        return b;
    }
    // Tests follow this with frame(), which is when the systems respond; several events may be
    // sent before one frame.
    void send(const SDL_Event& e) { translator.translate(e, mapper); }
    void frame() { engine.frame(1.0 / 60.0); }
};

using W = window_test::InputWorld;

TEST_F(Desk, AClickInWindowUnitsReachesTheButtonOnTheUiScreen) {
    button("Pause", 700, 500, 100, 100);           // screen (700, 0)-(800, 100)
    send(W::mouse(SDL_MOUSEBUTTONDOWN, 375, 25));  // drawable (750, 50)
    frame();
    send(W::mouse(SDL_MOUSEBUTTONUP, 375, 25));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Pause down", "Pause up", "Pause click"}));
}

TEST_F(Desk, OneFingerHoldsAPedalWhileAnotherTapsAButton) {
    button("Gas", 0, 0, 200, 200);     // screen (0, 400)-(200, 600)
    button("Horn", 600, 0, 200, 200);  // screen (600, 400)-(800, 600)
    // Finger positions are fractions of the window with y down: (0.1, 0.9) is pixel (80, 540),
    // inside Gas. Finger 8 below lands at (720, 540), inside Horn.
    send(W::finger(SDL_FINGERDOWN, 7, 0.1f, 0.9f));
    frame();
    send(W::finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    frame();
    send(W::finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    frame();
    // Gas has no "up" yet: lifting finger 8 must not release the pedal that finger 7 holds.
    EXPECT_EQ(log, (std::vector<std::string>{"Gas down", "Horn down", "Horn up", "Horn click"}));
    send(W::finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));  // slides off the pedal: no click
    send(W::finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    frame();
    frame();
    // A click is logged after its release, as for Horn above, so ending on "Gas up" shows that
    // none followed. The finger was lifted at (400, 300), outside the pedal.
    EXPECT_EQ(log.back(), "Gas up");
}

TEST_F(Desk, AFingerDeflectsAnOnScreenJoystick) {
    auto& stick = engine.scene().createObject("Stick").addComponent<engine::Joystick>();
    stick.setCenter({200.0f, 400.0f});
    stick.setRadius(100.0f);
    send(W::finger(SDL_FINGERDOWN, 3, 0.25f, 2.0f / 3.0f));  // the centre
    frame();
    // From (200, 400) to (250, 360). Divided by the radius of 100 that gives 0.5 and 0.4, with up
    // counted as positive although screen y runs down.
    send(W::finger(SDL_FINGERMOTION, 3, 0.3125f, 0.6f));  // 50 px right, 40 px up
    frame();
    EXPECT_NEAR(stick.horizontal(), 0.5f, 1e-4);
    EXPECT_NEAR(stick.vertical(), 0.4f, 1e-4);
}

// Reset and Respawn each have a key: R never presses Respawn because Reset is hidden.
TEST_F(Desk, ResetAndRespawnKeysTapOnlyTheirOwnButton) {
    engine::Button& reset = button("Reset", 0, 0, 10, 10);
    button("Respawn", 20, 0, 10, 10);
    send(W::key(SDLK_t, true));
    frame();
    // The whole tap happens in the frame of the key press, while the key is still down.
    EXPECT_EQ(log, (std::vector<std::string>{"Respawn down", "Respawn up", "Respawn click"}));
    log.clear();
    // The log was cleared just before, so the next comparison also shows that letting go of the
    // key logs nothing.
    send(W::key(SDLK_t, false));
    send(W::key(SDLK_r, true));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Reset down", "Reset up", "Reset click"}));
    log.clear();
    // R is released and a frame run first, so the press after hiding Reset counts as a new one.
    send(W::key(SDLK_r, false));
    frame();
    reset.object().setActive(false);
    send(W::key(SDLK_r, true));
    frame();
    EXPECT_EQ(log, std::vector<std::string>{}) << "a hidden Reset is not stood in for by Respawn";
}

TEST_F(Desk, HelicopterKeysHoldTheirPanelButtonsWhileDown) {
    // Unlike the taps above, these keys press on the way down and release on the way up, with no
    // click.
    engine::SceneObject& lift = canvas.createChild("HeliControls").createChild("Lift");
    std::vector<engine::Button*> buttons;
    for (const char* name : {"Up", "TurnLeft"}) {
        auto& b = lift.createChild(name).addComponent<engine::Button>();
        buttons.push_back(&b);
        b.addPressListener([this, name] { log.push_back(std::string(name) + " down"); });
        b.addReleaseListener([this, name] { log.push_back(std::string(name) + " up"); });
        b.addClickListener([this, name] { log.push_back(std::string(name) + " click"); });
    }
    send(W::key(SDLK_e, true));
    frame();
    // A second frame with the key still down must not log another press.
    frame();
    send(W::key(SDLK_z, true));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Up down", "TurnLeft down"}));
    EXPECT_TRUE(buttons[0]->held());
    send(W::key(SDLK_e, false));
    send(W::key(SDLK_z, false));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Up down", "TurnLeft down", "Up up", "TurnLeft up"}));
}

TEST_F(Desk, ResetWithNoButtonResetsTheVehicle) {
    engine::SceneObject& truck = engine.scene().createObject("Truck");
    // No Reset button exists in this scene, so the pad's Back button has to act on the vehicle
    // itself.
    truck.setTag("Player");
    truck.addComponent<engine::VehicleController>();
    frame();
    send(W::padButton(SDL_CONTROLLER_BUTTON_BACK, true));
    frame();
    // Lifted a metre; the physics step of that frame lets it fall a little.
    EXPECT_NEAR(truck.transform().position().y, 1.0f, 0.05f);
}

TEST_F(Desk, WaterKeysDeflectTheJoysticksNoFingerHolds) {
    auto& stick = engine.scene().createObject("Water").addComponent<engine::Joystick>();
    send(W::key(SDLK_i, true));
    send(W::key(SDLK_l, true));
    frame();
    // Both axes reach full deflection together; the diagonal is not scaled back to length 1.
    EXPECT_EQ(stick.deflection(), glm::vec2(1.0f, 1.0f));
    send(W::key(SDLK_i, false));
    send(W::key(SDLK_l, false));
    frame();
    EXPECT_EQ(stick.deflection(), glm::vec2(0.0f));
    // SDL counts a stick pushed up as negative, so -0.8 must come out as +0.8.
    send(W::padAxis(SDL_CONTROLLER_AXIS_RIGHTY, -0.8f));
    frame();
    EXPECT_NEAR(stick.vertical(), 0.8f, 1e-3);
}

}  // namespace
