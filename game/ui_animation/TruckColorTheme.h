#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

#include <cstddef>
#include <vector>

// Recolours one material slot of a truck model after the stored truck choice, once per scene start.
class TruckColorTheme : public engine::Component {
public:
    std::vector<engine::MaterialRef> colors;
    std::vector<engine::MaterialRef> mats;

    // 2 and 1 pick their own material; every other stored value, and none, picks 0.
    static std::size_t colorIndex(int truckSelected);

    void onStart() override;

protected:
    explicit TruckColorTheme(std::size_t slot) : slot_(slot) {}
    TruckColorTheme(const TruckColorTheme&) = default;

    template <typename T>
    static void describeTheme(engine::TypeBuilder<T>& t, const char* name) {
        t.name(name).field("colors", &TruckColorTheme::colors).field("mats", &TruckColorTheme::mats);
    }

    virtual void noteChoice(int stored, std::size_t index);

private:
    std::size_t slot_;
};
