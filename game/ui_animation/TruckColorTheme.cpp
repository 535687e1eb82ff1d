/*
 * Puts the colour of the stored truck choice into one material slot of the object's renderer, once
 * at start. The choice becomes a colour index, noteChoice lets a derived class react to it, and
 * the edited material list is then handed back to the renderer.
 */
#include "game/ui_animation/TruckColorTheme.h"

#include "engine/core/MissingReference.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/menus/Services.h"
#include "game/state/Keys.h"

// A value other than 1 or 2 falls back to colour 0, so a stored 7 gives 0.
std::size_t TruckColorTheme::colorIndex(int truckSelected) {
    if (truckSelected == 2) return 2;
    if (truckSelected == 1) return 1;
    return 0;
}

void TruckColorTheme::noteChoice(int, std::size_t) {}

void TruckColorTheme::onStart() {
    engine::MeshRenderer* renderer = object().getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    const int stored = services::store(*this).getInt(Keys::kTruckSelected, 0);
    const std::size_t index = colorIndex(stored);
    // Called before the range checks, so an override can see an index that has no colour.
    noteChoice(stored, index);
    mats = renderer->materials();
    // Both ranges are checked before the slot is written, so a throw leaves the renderer's
    // materials unset by this call.
    if (index >= colors.size())
        throw engine::MissingReference::badIndex(static_cast<long long>(index), colors.size());
    if (slot_ >= mats.size())
        throw engine::MissingReference::badIndex(static_cast<long long>(slot_), mats.size());
    mats[slot_] = colors[index];
    renderer->setMaterials(mats);
}
