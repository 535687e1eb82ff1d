#pragma once

#include <SDL.h>

#include <map>

namespace window {

// The game controllers attached, through SDL's game-controller layer: opened as they arrive,
// closed as they go, each the lowest free engine gamepad number. Vibration rumbles every one.
class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens or closes on SDL's device events; other events are left alone.
    void handle(const SDL_Event& event);
    // The engine gamepad number of a controller instance; 0 for one not known.
    int slotOf(SDL_JoystickID instance) const;
    std::size_t count() const { return pads_.size(); }
    void rumble();

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int slot = 0;
    };
    void open(int deviceIndex);
    void close(SDL_JoystickID instance);

    std::map<SDL_JoystickID, Pad> pads_;
    bool ready_ = false;
};

}  // namespace window
