#pragma once

#include "engine/core/Engine.h"

namespace engine {

class Input;
class UiFocus;

// Works the UI focus from the keys of the frame: arrows (and the keys the window binds to them)
// move it, Tab and Shift+Tab step through it, Enter clicks the focused button, Escape clicks the
// back button on screen. A pointer press hides the highlight. Direction keys leave the focus
// alone while a pedal or steering button is on screen, since there they drive. Runs after the
// PointerRouter, so a click and a key in one frame meet the UI in that order.
class FocusKeys final : public EngineSystem {
public:
    FocusKeys(Input& input, UiFocus& focus) : input_(input), focus_(focus) {}

    void beginFrame() override;

private:
    bool anyDown(std::initializer_list<const char*> names) const;

    Input& input_;
    UiFocus& focus_;
};

}  // namespace engine
