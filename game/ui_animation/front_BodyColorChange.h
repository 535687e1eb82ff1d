#pragma once

#include "game/ui_animation/TruckColorTheme.h"

// The truck's material slot 1 in the chosen truck's colour.
class front_BodyColorChange : public TruckColorTheme {
public:
    static constexpr std::size_t kSlot = 1;

    front_BodyColorChange() : TruckColorTheme(kSlot) {}
    static void describe(engine::TypeBuilder<front_BodyColorChange>& t) {
        describeTheme(t, "front_BodyColorChange");
    }
};
