/*
 * Checks what the shipped bindings make of raw SDL events once they are in the engine's Input.
 * Keys, pad buttons and triggers end up as named game keys, sticks as axes, mouse and fingers as
 * numbered pointers, while window actions come back from send() instead. The tests share the
 * fixture's pattern of sending, beginning a frame and then reading, because presses and releases
 * show as edges of a single frame.
 */
#include "InputFixture.h"

#include <string>
#include <vector>

using window_test::InputWorld;

namespace {

// Each way to work a control, and the game key the control presses.
struct Way {
    // Names the row in a failure's trace.
    const char* what;
    SDL_Event down, up;
    // The engine's name for the key, not the physical one: the up arrow and the right trigger both
    // press "w".
    const char* gameKey;
};

std::vector<Way> ways() {
    return {
        {"W", InputWorld::key(SDLK_w, true), InputWorld::key(SDLK_w, false), "w"},
        {"the up arrow", InputWorld::key(SDLK_UP, true), InputWorld::key(SDLK_UP, false), "w"},
        {"the right trigger", InputWorld::padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f),
         InputWorld::padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f), "w"},
        {"Space", InputWorld::key(SDLK_SPACE, true), InputWorld::key(SDLK_SPACE, false), "space"},
        {"gamepad X", InputWorld::padButton(SDL_CONTROLLER_BUTTON_X, true),
         InputWorld::padButton(SDL_CONTROLLER_BUTTON_X, false), "space"},
        {"Escape", InputWorld::key(SDLK_ESCAPE, true), InputWorld::key(SDLK_ESCAPE, false), "escape"},
        {"gamepad B", InputWorld::padButton(SDL_CONTROLLER_BUTTON_B, true),
         InputWorld::padButton(SDL_CONTROLLER_BUTTON_B, false), "escape"},
        {"gamepad start", InputWorld::padButton(SDL_CONTROLLER_BUTTON_START, true),
         InputWorld::padButton(SDL_CONTROLLER_BUTTON_START, false), "escape"},
        {"H", InputWorld::key(SDLK_h, true), InputWorld::key(SDLK_h, false), "h"},
        {"gamepad Y", InputWorld::padButton(SDL_CONTROLLER_BUTTON_Y, true),
         InputWorld::padButton(SDL_CONTROLLER_BUTTON_Y, false), "h"},
        {"R", InputWorld::key(SDLK_r, true), InputWorld::key(SDLK_r, false), "r"},
        {"E (climb)", InputWorld::key(SDLK_e, true), InputWorld::key(SDLK_e, false), "e"},
        {"right shoulder", InputWorld::padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true),
         InputWorld::padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false), "e"},
        // the menus' focus keys: press, step, and the pad's cross
        {"Enter", InputWorld::key(SDLK_RETURN, true), InputWorld::key(SDLK_RETURN, false), "return"},
        {"gamepad A", InputWorld::padButton(SDL_CONTROLLER_BUTTON_A, true),
         InputWorld::padButton(SDL_CONTROLLER_BUTTON_A, false), "return"},
        {"Tab", InputWorld::key(SDLK_TAB, true), InputWorld::key(SDLK_TAB, false), "tab"},
        {"d-pad up", InputWorld::padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true),
         InputWorld::padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false), "i"},
        {"d-pad left", InputWorld::padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
         InputWorld::padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false), "a"},
    };
}

// One Input serves all rows, so every row must release what it pressed; a control left down would
// spoil the next row that presses the same key, as W, the up arrow and the right trigger do.
TEST_F(InputWorld, KeyboardAndGamepadReachTheSameControl) {
    for (const Way& w : ways()) {
        SCOPED_TRACE(w.what);
        send(w.down);
        frame();
        // The edge and the held state are checked apart: getKeyDown marks the frame of the press,
        // getKey lasts until the release.
        EXPECT_TRUE(input.getKeyDown(w.gameKey));
        EXPECT_TRUE(input.getKey(w.gameKey));
        send(w.up);
        frame();
        EXPECT_TRUE(input.getKeyUp(w.gameKey));
        EXPECT_FALSE(input.getKey(w.gameKey));
    }
}

TEST_F(InputWorld, AControlIsHeldWhileAnyOfItsInputsIs) {
    send(key(SDLK_w, true));
    send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f));
    frame();
    send(key(SDLK_w, false));  // the trigger still holds it
    frame();
    EXPECT_TRUE(input.getKey("w"));
    // A trigger lets go at a lower value than the one that presses it, so a finger resting near
    // the threshold does not make the key flicker: 0.4 keeps it held, 0.1 releases it.
    send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f));  // above the release mark
    frame();
    EXPECT_TRUE(input.getKey("w"));
    send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.1f));
    frame();
    EXPECT_FALSE(input.getKey("w"));
    EXPECT_TRUE(input.getKeyUp("w"));
}

TEST_F(InputWorld, KeysNoControlNamesPassUnderTheirOwnNamesAndRepeatsAreIgnored) {
    send(key(SDLK_m, true));
    // The repeat arrives in the same frame as the first press and must neither cancel it nor need
    // a release of its own.
    send(key(SDLK_m, true, true));
    frame();
    EXPECT_TRUE(input.getKeyDown("m"));
    send(key(SDLK_m, false));
    frame();
    EXPECT_FALSE(input.getKey("m"));
}

// The bindings' setUpAxes is not called in this test, so the two named axes are read as Input has
// them without it.
TEST_F(InputWorld, TheStickDrivesTheEngineAxesWithUpPositive) {
    send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -1.0f));
    send(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f));  // SDL's sticks are y down
    frame();
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f);
    send(padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.5f));
    frame();
    // 0.5 went through a 16-bit integer as 16383 of 32767, which is about 0.49998, hence the
    // tolerance.
    EXPECT_NEAR(input.gamepadAxis(2), 0.5f, 1e-4);
}

TEST_F(InputWorld, WindowActionsComeBackAndPressNoKey) {
    EXPECT_EQ(send(key(SDLK_F11, true)), window::KeyBindings::Action::Fullscreen);
    // The release returns None, so a caller that acts on the result toggles fullscreen once for
    // each press.
    EXPECT_EQ(send(key(SDLK_F11, false)), window::KeyBindings::Action::None);
    EXPECT_EQ(send(key(SDLK_F12, true)), window::KeyBindings::Action::Screenshot);
    frame();
    EXPECT_FALSE(input.anyKey());
}

// "w" is held through a control and "m" under its own name; releaseAll has to cover both kinds,
// since no key-up event is sent for either.
TEST_F(InputWorld, LosingFocusLetsGoOfEverything) {
    send(key(SDLK_w, true));
    send(key(SDLK_m, true));
    frame();
    translator.releaseAll(mapper);
    frame();
    EXPECT_FALSE(input.getKey("w"));
    EXPECT_FALSE(input.getKey("m"));
}

TEST_F(InputWorld, PointersAreScaledFromWindowUnitsToDrawablePixels) {
    // Drawable over window size is 1280 / 640 = 2 each way, so the click at 100, 50 lands on 200,
    // 100 and a move of 10 units becomes 20 pixels.
    translator.setViewport({640.0f, 360.0f}, {1280.0f, 720.0f});
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    frame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(200.0f, 100.0f));
    send(mouse(SDL_MOUSEMOTION, 110, 50));
    frame();
    EXPECT_EQ(input.pointerDelta(), glm::vec2(20.0f, 0.0f));
}

TEST_F(InputWorld, FingersAreSpreadAcrossTheDrawableAndTakeTheLowestFreePointer) {
    translator.setViewport({640.0f, 360.0f}, {1280.0f, 720.0f});
    // SDL's finger ids can be any number, while pointers count from 0: finger 41 takes pointer 0
    // and finger 42 pointer 1. The fractions are multiplied by the drawable: 0.25 x 1280 = 320 and
    // 1.0 x 720 = 720.
    send(finger(SDL_FINGERDOWN, 41, 0.5f, 0.5f));
    send(finger(SDL_FINGERDOWN, 42, 0.25f, 1.0f));
    frame();
    ASSERT_NE(input.pointer(0), nullptr);
    ASSERT_NE(input.pointer(1), nullptr);
    EXPECT_EQ(input.pointer(0)->position, glm::vec2(640.0f, 360.0f));
    EXPECT_EQ(input.pointer(1)->position, glm::vec2(320.0f, 720.0f));
    send(finger(SDL_FINGERUP, 41, 0.5f, 0.5f));
    frame();
    // Finger 42 still holds pointer 1, so the new finger gets the 0 that finger 41 gave up, at 0.1
    // x 1280 = 128 and 0.1 x 720 = 72.
    send(finger(SDL_FINGERDOWN, 43, 0.1f, 0.1f));  // pointer 0 is free again
    frame();
    EXPECT_TRUE(input.pointer(0)->held);
    EXPECT_EQ(input.pointer(0)->position, glm::vec2(128.0f, 72.0f));
}

}  // namespace
