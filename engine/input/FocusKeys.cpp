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
    if (!focus_.holdControlsReachable()) {
        // The window binds the arrows to w/a/s/d and the pad's cross to a/d/i/k.
        if (anyDown({"up", "w", "i"})) focus_.move({0.0f, -1.0f});
        if (anyDown({"down", "s", "k"})) focus_.move({0.0f, 1.0f});
        if (anyDown({"left", "a"})) focus_.move({-1.0f, 0.0f});
        if (anyDown({"right", "d"})) focus_.move({1.0f, 0.0f});
    }
    if (anyDown({"return", "keypad enter"})) focus_.submit();
    if (anyDown({"escape"})) focus_.cancel();
}

}  // namespace engine
