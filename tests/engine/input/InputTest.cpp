/*
 * Checks keyboard, pointer, gamepad and on-screen stick input from raw event to the value game
 * code reads. A test pushes events into an InputMapper, runs an engine frame, and then asks Input
 * or a Joystick component for the result. Events fed between two frames show up together in the
 * next one, so the order of feed calls and frame() calls decides what an assertion sees. Virtual
 * axes and stick deflections are table-driven, with values from -1 to 1 and screen up counted as
 * positive.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"
#include "engine/input/InputTypes.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The member order matters: input is bound to what install() returns for engine, and feed is built
// on input. Members are initialised from top to bottom and destroyed in reverse, so engine has to
// stay first.
struct InputWorld {
    Engine engine;
    Input& input = Input::install(engine);
    InputMapper feed{input};

    void frame() { engine.frame(1.0 / 60.0); }
};

TEST(Input, KeyDownIsOneFrameWhileHeldLasts) {
    InputWorld w;
    w.feed.keyDown("Escape");
    w.frame();
    EXPECT_TRUE(w.input.getKeyDown("escape"));
    EXPECT_TRUE(w.input.getKey("escape"));
    EXPECT_FALSE(w.input.getKeyUp("escape"));

    // No event is fed before this frame. The down edge has to disappear by itself while the held
    // state carries over.
    w.frame();
    EXPECT_FALSE(w.input.getKeyDown("escape")) << "down only in the frame it happened";
    EXPECT_TRUE(w.input.getKey("escape"));

    w.feed.keyUp("escape");
    w.frame();
    EXPECT_TRUE(w.input.getKeyUp("escape"));
    EXPECT_FALSE(w.input.getKey("escape"));
    w.frame();
    EXPECT_FALSE(w.input.getKeyUp("escape"));
}

TEST(Input, ATapShorterThanAFrameIsStillSeen) {
    InputWorld w;
    // Press and release both arrive before a single frame. The release is held back one frame:
    // frame 1 reports down and held, frame 2 reports up. Applying both at once would hide the tap
    // from code that polls once per frame.
    w.feed.keyDown("m");
    w.feed.keyUp("m");
    w.frame();
    EXPECT_TRUE(w.input.getKeyDown("m"));
    EXPECT_TRUE(w.input.getKey("m"));
    w.frame();
    EXPECT_TRUE(w.input.getKeyUp("m"));
    EXPECT_FALSE(w.input.getKey("m"));
}

// Normalising trims blanks, lowers the case and maps aliases, such as "back" to "escape" and
// "UpArrow" to "up". Event names and query names must meet in the same form or a key would not be
// found.
TEST(Input, KeyNamesAreNormalised) {
    EXPECT_EQ(Input::normalizeKeyName(" Escape "), "escape");
    EXPECT_EQ(Input::normalizeKeyName("back"), "escape");
    EXPECT_EQ(Input::normalizeKeyName("UpArrow"), "up");
    EXPECT_EQ(Input::normalizeKeyName("W"), "w");
}

// One row of the virtual axis table: the keys held down, the raw values of gamepad axes 0 and 1,
// and what Horizontal and Vertical should read after one frame.
struct AxisCase {
    const char* name;
    std::vector<const char*> keys;
    float padX, padY;
    float horizontal, vertical;
};

class VirtualAxes : public ::testing::TestWithParam<AxisCase> {};

TEST_P(VirtualAxes, CombineKeysAndGamepad) {
    InputWorld w;
    for (const char* k : GetParam().keys) w.feed.keyDown(k);
    w.feed.gamepadAxis(0, GetParam().padX);
    w.feed.gamepadAxis(1, GetParam().padY);
    w.frame();
    EXPECT_FLOAT_EQ(w.input.axis("Horizontal"), GetParam().horizontal);
    EXPECT_FLOAT_EQ(w.input.axis("Vertical"), GetParam().vertical);
}

// Opposite keys add up to -1 + 1 = 0. A stick value of 0.1 falls in the dead zone and reads 0,
// while 0.5 comes through as 0.5, so values beyond the dead zone are not rescaled. A raw 3.0 is
// cut to 1. The lambda turns the name field into the test name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Input, VirtualAxes,
                         ::testing::Values(AxisCase{"Nothing", {}, 0.0f, 0.0f, 0.0f, 0.0f},
                                           AxisCase{"Wasd", {"d", "w"}, 0.0f, 0.0f, 1.0f, 1.0f},
                                           AxisCase{"Arrows", {"left", "down"}, 0.0f, 0.0f, -1.0f, -1.0f},
                                           AxisCase{"OppositeKeysCancel", {"a", "d"}, 0.0f, 0.0f, 0.0f, 0.0f},
                                           AxisCase{"Gamepad", {}, 0.5f, -0.75f, 0.5f, -0.75f},
                                           AxisCase{"GamepadDeadZone", {}, 0.1f, -0.1f, 0.0f, 0.0f},
                                           AxisCase{"GamepadClamped", {}, 3.0f, 0.0f, 1.0f, 0.0f}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(Input, AnAxisIsMadeOfTheKeysAndGamepadAxisItIsGiven) {
    InputWorld w;
    // The first list holds the keys that pull towards -1, the second those that push towards +1,
    // and the number is the gamepad axis, with -1 for none. Setting an existing axis replaces its
    // sources and does not add to them.
    w.input.setAxis("Vertical", {{"S"}, {"W"}, -1});
    w.input.setAxis("Climb", {{"q"}, {"e"}, 4});
    w.feed.keyDown("up");
    w.feed.gamepadAxis(1, 1.0f);
    w.frame();
    EXPECT_FLOAT_EQ(w.input.axis("Vertical"), 0.0f) << "neither the up arrow nor the stick is Vertical's now";
    w.feed.keyDown("w");
    w.feed.keyDown("q");
    // The key gives -1 and the stick 0.5. The stronger of the two is taken, not the sum, which
    // would be -0.5.
    w.feed.gamepadAxis(4, 0.5f);
    w.frame();
    EXPECT_FLOAT_EQ(w.input.axis("Vertical"), 1.0f) << "names are normalised";
    EXPECT_FLOAT_EQ(w.input.axis("Climb"), -1.0f) << "a key held all the way wins over a stick pushed half";
    // The stick gets no new event here, yet its 0.5 is still in force and shows as soon as the key
    // lets go.
    w.feed.keyUp("q");
    w.frame();
    EXPECT_FLOAT_EQ(w.input.axis("Climb"), 0.5f);
    EXPECT_FLOAT_EQ(w.input.axis("Horizontal"), 0.0f);
    // A missing axis reads 0 as well, so the zero from Horizontal proves little by itself and the
    // log is searched too.
    EXPECT_EQ(w.engine.log().count("not set up"), 0u);
}

TEST(Input, PointerAxisIsThisFramesMovementScaled) {
    InputWorld w;
    w.feed.pointerDown(100, 100);
    w.frame();
    EXPECT_TRUE(w.input.pointerDown());
    EXPECT_TRUE(w.input.pointerHeld());
    EXPECT_FLOAT_EQ(w.input.axis("Mouse X"), 0.0f) << "going down is not a movement";

    // Both moves fall in one frame and add up: x goes from 100 to 130, and 30 pixels read as 3.0,
    // a scale of 0.1. y goes from 100 to 90, and those -10 pixels read as +1.0 because the sign is
    // flipped.
    w.feed.pointerMove(120, 100);
    w.feed.pointerMove(130, 90);
    w.frame();
    EXPECT_FALSE(w.input.pointerDown());
    EXPECT_FLOAT_EQ(w.input.axis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(w.input.axis("Mouse Y"), 1.0f) << "screen up is positive";
    EXPECT_EQ(w.input.pointerPosition(), glm::vec2(130, 90));

    w.frame();
    EXPECT_FLOAT_EQ(w.input.axis("Mouse X"), 0.0f);

    w.feed.pointerUp(130, 90);
    w.frame();
    EXPECT_TRUE(w.input.pointerUp());
    EXPECT_FALSE(w.input.pointerHeld());
}

// Game code may read an axis on each frame, so a second read of the same unknown name must not log
// again.
TEST(Input, UnknownAxisReadsZeroWithOneLogLine) {
    InputWorld w;
    EXPECT_FLOAT_EQ(w.input.axis("Throttle"), 0.0f);
    EXPECT_FLOAT_EQ(w.input.axis("Throttle"), 0.0f);
    EXPECT_EQ(w.engine.log().count("Throttle"), 1u);
}

// Expected deflection is the pointer's offset from the centre divided by the radius, with y
// flipped and the length limited to 1.
struct StickCase {
    const char* name;
    glm::vec2 pointer;  // the stick sits at (200, 200) with radius 100
    glm::vec2 deflection;
};

class JoystickDrag : public ::testing::TestWithParam<StickCase> {};

TEST_P(JoystickDrag, DeflectionFollowsThePointerWithinTheUnitCircle) {
    InputWorld w;
    Joystick& stick = w.engine.scene().createObject("Stick").addComponent<Joystick>();
    stick.setCenter({200, 200});
    stick.setRadius(100);
    // The press must land inside the circle to take the stick. It lands 10 pixels off centre on
    // purpose: deflection is measured from the centre, so a later pointer at x = 250 gives 0.5 and
    // not 0.4.
    w.feed.pointerDown(210, 200);
    w.frame();
    ASSERT_TRUE(stick.held());
    w.feed.pointerMove(GetParam().pointer.x, GetParam().pointer.y);
    w.frame();
    EXPECT_NEAR(stick.horizontal(), GetParam().deflection.x, 1e-5f);
    EXPECT_NEAR(stick.vertical(), GetParam().deflection.y, 1e-5f);
    EXPECT_LE(std::abs(stick.horizontal()), 1.0f);
    EXPECT_LE(std::abs(stick.vertical()), 1.0f);

    w.feed.pointerUp(GetParam().pointer.x, GetParam().pointer.y);
    w.frame();
    EXPECT_FLOAT_EQ(stick.horizontal(), 0.0f) << "released reads 0";
    EXPECT_FLOAT_EQ(stick.vertical(), 0.0f);
}

// FarDiagonal is offset by (300, 300), which shortens to length 1 as (0.707, 0.707) and then has y
// flipped. The far rows also show that a held stick keeps following a pointer that has left the
// circle.
INSTANTIATE_TEST_SUITE_P(Input, JoystickDrag,
                         ::testing::Values(StickCase{"Centre", {200, 200}, {0, 0}},
                                           StickCase{"HalfRight", {250, 200}, {0.5f, 0}},
                                           StickCase{"HalfUp", {200, 150}, {0, 0.5f}},
                                           StickCase{"FarLeft", {-300, 200}, {-1, 0}},
                                           StickCase{"FarDiagonal", {500, 500}, {0.70710678f, -0.70710678f}}),
                         [](const auto& c) { return std::string(c.param.name); });

// The press is 200 pixels from the centre with a radius of 100. Sliding into the circle afterwards
// does not take the stick, because the press decides that.
TEST(Joystick, PointerOutsideTheCircleDoesNotTakeIt) {
    InputWorld w;
    Joystick& stick = w.engine.scene().createObject("Stick").addComponent<Joystick>();
    stick.setCenter({200, 200});
    stick.setRadius(100);
    w.feed.pointerDown(400, 200);
    w.frame();
    w.feed.pointerMove(250, 200);
    w.frame();
    EXPECT_FALSE(stick.held());
    EXPECT_FLOAT_EQ(stick.horizontal(), 0.0f);
}

TEST(Joystick, DirectDeflectionClampsEachAxisAndHoldsUntilChanged) {
    InputWorld w;
    Joystick& stick = w.engine.scene().createObject("Stick").addComponent<Joystick>();
    // Clamping works per axis here, so (2, -3) becomes (1, -1), whose length is above 1. Dragging
    // limits the length instead. The new value can be read without running a frame.
    stick.setDeflection(2.0f, -3.0f);
    EXPECT_FLOAT_EQ(stick.horizontal(), 1.0f);
    EXPECT_FLOAT_EQ(stick.vertical(), -1.0f);
    w.frame();
    EXPECT_FLOAT_EQ(stick.horizontal(), 1.0f) << "no pointer touched it";
    stick.setDeflection(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(stick.horizontal(), 0.25f);
    stick.release();
    EXPECT_FLOAT_EQ(stick.vertical(), 0.0f);
}

TEST(Joystick, OnACanvasItSitsInItsLaidOutRectangle) {
    InputWorld w;
    engine::SceneObject& canvas = w.engine.scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::RectTransform>();
    engine::SceneObject& pad = canvas.createChild("Stick");
    auto& rect = pad.addComponent<engine::RectTransform>();
    rect.setAnchorMin({0, 0});  // bottom-left corner of the screen
    rect.setAnchorMax({0, 0});
    rect.setAnchoredPosition({150, 150});
    rect.setSizeDelta({200, 200});
    Joystick& stick = pad.addComponent<Joystick>();
    // The centre is worked out from the laid-out rectangle because its place depends on the screen
    // size. Neither setCenter nor setRadius is called: the radius of 100 is half the 200 size of
    // the rectangle.
    const engine::Rect r = rect.screenRect();
    const glm::vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    w.feed.pointerDown(centre.x + 10, centre.y);
    w.frame();
    ASSERT_TRUE(stick.held()) << "taken inside its rectangle, wherever the screen puts it";
    EXPECT_EQ(stick.center(), centre);
    EXPECT_FLOAT_EQ(stick.radius(), 100.0f);
    w.feed.pointerMove(centre.x + 50, centre.y);
    w.frame();
    EXPECT_NEAR(stick.horizontal(), 0.5f, 1e-5f);
}

// No frame runs between setActive(false) and the read, so the release has to happen inside the
// deactivation itself.
TEST(Joystick, DeactivatingReleasesIt) {
    InputWorld w;
    Joystick& stick = w.engine.scene().createObject("Stick").addComponent<Joystick>();
    stick.setDeflection(0.5f, 0.5f);
    stick.object().setActive(false);
    EXPECT_FLOAT_EQ(stick.horizontal(), 0.0f);
}

TEST(Input, GamepadButtonsHaveDownAndHeld) {
    InputWorld w;
    w.feed.gamepadButton(0, true);
    w.frame();
    EXPECT_TRUE(w.input.gamepadButtonDown(0));
    w.frame();
    EXPECT_FALSE(w.input.gamepadButtonDown(0));
    EXPECT_TRUE(w.input.gamepadButton(0));
    w.feed.gamepadButton(0, false);
    w.frame();
    EXPECT_TRUE(w.input.gamepadButtonUp(0));
}

// The null check is an ASSERT because the next line goes through the pointer.
TEST(InputTypes, RegisterTheJoystick) {
    TypeRegistry registry;
    registerInputTypes(registry);
    const ComponentType* stick = registry.find("Joystick");
    ASSERT_NE(stick, nullptr);
    EXPECT_NE(stick->findField("radius"), nullptr);
}

}  // namespace
