/*
 * Feeds hand-made SDL events along the path a real window uses: the translator looks each one up
 * in the bindings and passes the result through the mapper to the engine's Input. What was sent
 * shows in Input after frame(), so a test sends, calls frame(), then looks. The event makers are
 * static, so tables and other fixtures can use them too.
 */
#pragma once

#include "app/window/InputTranslator.h"
#include "app/window/KeyBindings.h"
#include "app/window/WindowGame.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputMapper.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace window_test {

// The shipped bindings, an Input with its mapper, and SDL events made by hand: no window.
struct InputWorld : ::testing::Test {
    // The members are built in this order, and each one takes an earlier one by reference or
    // value, so the order has to stay.
    engine::Log log;
    engine::Input input{log};
    engine::InputMapper mapper{input};
    window::KeyBindings bindings = shipped();
    window::InputTranslator translator{bindings};

    static window::KeyBindings shipped() {
        window::KeyBindings b;
        std::string error;
        const bool loaded =
            b.loadDefaults(window::WindowGame::bindingsFile(PORTSIDE_SOURCE_DIR "/content"), error);
        // EXPECT does not stop the test: after a failed load the bindings are still returned, and
        // later checks may fail because of it.
        EXPECT_TRUE(loaded) << error;
        return b;
    }

    window::KeyBindings::Action send(const SDL_Event& e) { return translator.translate(e, mapper); }
    void frame() { input.beginFrame(); }

    static SDL_Event key(SDL_Keycode sym, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event padButton(SDL_GameControllerButton button, bool down, SDL_JoystickID pad = 0) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(button);
        return e;
    }
    static SDL_Event padAxis(SDL_GameControllerAxis axis, float value, SDL_JoystickID pad = 0) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(axis);
        // SDL's axis range as a fraction, cut toward zero: 0.5 gives 16383, a little under half.
        e.caxis.value = static_cast<Sint16>(value * 32767.0f);
        return e;
    }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels as in
    // mouse().
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

}  // namespace window_test
