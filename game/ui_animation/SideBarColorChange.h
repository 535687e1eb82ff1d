#pragma once

#include "game/ui_animation/TruckColorTheme.h"

// The truck's material slot 4 in the chosen truck's colour.
class SideBarColorChange : public TruckColorTheme {
public:
    static constexpr std::size_t kSlot = 4;

    SideBarColorChange() : TruckColorTheme(kSlot) {}
    static void describe(engine::TypeBuilder<SideBarColorChange>& t) {
        describeTheme(t, "SideBarColorChange");
    }

protected:
    void noteChoice(int stored, std::size_t index) override;
};
