#pragma once

#include "game/ui_animation/TruckColorTheme.h"

// The truck's material slot 6 in the chosen truck's colour.
class BackColor : public TruckColorTheme {
public:
    static constexpr std::size_t kSlot = 6;

    BackColor() : TruckColorTheme(kSlot) {}
    static void describe(engine::TypeBuilder<BackColor>& t) { describeTheme(t, "BackColor"); }
};
