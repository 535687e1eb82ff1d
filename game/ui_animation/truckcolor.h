#pragma once

#include "game/ui_animation/TruckColorTheme.h"

// The truck's material slot 0 in the chosen truck's colour.
class truckcolor : public TruckColorTheme {
public:
    static constexpr std::size_t kSlot = 0;

    truckcolor() : TruckColorTheme(kSlot) {}
    static void describe(engine::TypeBuilder<truckcolor>& t) { describeTheme(t, "truckcolor"); }

protected:
    void noteChoice(int stored, std::size_t index) override;
};
