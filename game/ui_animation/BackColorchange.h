#pragma once

#include "game/ui_animation/TruckColorTheme.h"

// The truck's material slot 3 in the chosen truck's colour.
class BackColorchange : public TruckColorTheme {
public:
    static constexpr std::size_t kSlot = 3;

    BackColorchange() : TruckColorTheme(kSlot) {}
    static void describe(engine::TypeBuilder<BackColorchange>& t) { describeTheme(t, "BackColorchange"); }
};
