/*
 * Holds one open SDL handle per attached controller, keyed by instance id, together with its slot
 * number. Device events passed to handle() fill and empty the map; slot lookups and rumble only
 * read it.
 */
#include "app/window/Gamepads.h"

#include <algorithm>

namespace window {

namespace {
// A short, firm buzz: what a phone's vibration feels like in the hand.
constexpr Uint16 kRumbleStrength = 0xC000;
constexpr Uint32 kRumbleMilliseconds = 400;
}  // namespace

Gamepads::Gamepads() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::handle(const SDL_Event& event) {
    // SDL puts a device index in an added event but an instance id in a removed one, which is why
    // open and close take different types.
    if (event.type == SDL_CONTROLLERDEVICEADDED) open(event.cdevice.which);
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) close(event.cdevice.which);
}

void Gamepads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A controller announced twice must not be opened twice: SDL counts opens, and only one close
    // follows.
    if (pads_.contains(instance)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    int slot = 0;
    // With slots 0 and 2 taken this stops at 1, so a controller that leaves does not renumber the
    // others.
    while (std::any_of(pads_.begin(), pads_.end(), [&](const auto& p) { return p.second.slot == slot; }))
        ++slot;
    pads_[instance] = Pad{controller, slot};
}

void Gamepads::close(SDL_JoystickID instance) {
    auto it = pads_.find(instance);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

int Gamepads::slotOf(SDL_JoystickID instance) const {
    auto it = pads_.find(instance);
    return it == pads_.end() ? 0 : it->second.slot;
}

void Gamepads::rumble() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerRumble(pad.controller, kRumbleStrength, kRumbleStrength, kRumbleMilliseconds);
}

}  // namespace window
