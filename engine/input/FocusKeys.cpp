#include "engine/input/FocusKeys.h"

#include "engine/input/Input.h"
#include "engine/ui/UiFocus.h"

namespace engine {

bool FocusKeys::anyDown(std::initializer_list<const char*> names) const {
    for (const char* name : names)
        if (input_.getKeyDown(name)) return true;
    return false;
}

void FocusKeys::beginFrame() {
    if (input_.pointerDown()) focus_.hide();
    if (anyDown({"tab"})) focus_.next(input_.getKey("left shift") || input_.getKey("right shift"));
    // The window binds the arrows to w/a/s/d and the pad's cross to a/d/i/k.
    const bool up = anyDown({"up", "w", "i"});
    const bool down = anyDown({"down", "s", "k"});
    const bool left = anyDown({"left", "a"});
    const bool right = anyDown({"right", "d"});
    // The reach test walks the canvas, so it runs only on a frame a direction key went down.
    if ((up || down || left || right) && !focus_.holdControlsReachable()) {
        if (up) focus_.move({0.0f, -1.0f});
        if (down) focus_.move({0.0f, 1.0f});
        if (left) focus_.move({-1.0f, 0.0f});
        if (right) focus_.move({1.0f, 0.0f});
    }
    if (anyDown({"return", "keypad enter"})) focus_.submit();
    if (anyDown({"escape"})) focus_.cancel();
}

}  // namespace engine
