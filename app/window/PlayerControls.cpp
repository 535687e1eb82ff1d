/*
 * Turns the frame's game keys and axes into UI button presses, a vehicle reset and joystick
 * deflection. beginFrame runs three passes, and each reads Input afresh, so Input must already
 * hold the frame's events. Buttons are looked up by path at every use, so no scene pointer is kept
 * between frames. The one thing remembered is whether the water axes were moving the joysticks.
 */
#include "app/window/PlayerControls.h"

#include "app/window/KeyBindings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/state/Names.h"

namespace window {

PlayerControls::PlayerControls(engine::Engine& engine, engine::Input& input, const KeyBindings& bindings)
    : engine_(engine), input_(input), bindings_(bindings) {}

void PlayerControls::beginFrame() {
    tapButtons();
    holdButtons();
    steerJoysticks();
}

// Gives nullptr when there is no Player, it has no vehicle, or the vehicle is inactive or
// disabled, so callers need one check.
engine::VehicleController* PlayerControls::playerVehicle() const {
    engine::SceneObject* player = engine_.findWithTag(Tags::kPlayer);
    engine::VehicleController* vehicle = player ? player->getComponent<engine::VehicleController>() : nullptr;
    return vehicle && vehicle->isActiveAndEnabled() ? vehicle : nullptr;
}

void PlayerControls::tapButtons() {
    for (const KeyBindings::Control& c : bindings_.controls()) {
        if (c.key.empty() || !input_.getKeyDown(c.key)) continue;
        // A tapped button ends the matter for any control; only "reset" goes on to the vehicle
        // when no button took the tap.
        if (tapFirstShown(c.name) || c.name != "reset") continue;
        if (engine::VehicleController* vehicle = playerVehicle()) vehicle->resetVehicle();
    }
}

void PlayerControls::holdButtons() {
    for (const KeyBindings::Control& c : bindings_.controls()) {
        if (c.key.empty() || c.holds.empty()) continue;
        const bool down = input_.getKeyDown(c.key), up = input_.getKeyUp(c.key);
        if (!down && !up) continue;
        for (const std::string& path : c.holds) {
            engine::SceneObject* object = engine_.findPath(path);
            engine::Button* button =
                object && object->activeInHierarchy() ? object->getComponent<engine::Button>() : nullptr;
            if (!button) continue;
            if (down)
                button->press();
            else
                button->release();
        }
    }
}

bool PlayerControls::tapFirstShown(const std::string& control) {
    const KeyBindings::Control* c = bindings_.control(control);
    if (!c) return false;
    for (const std::string& path : c->presses) {
        engine::SceneObject* object = engine_.findPath(path);
        engine::Button* button =
            object && object->activeInHierarchy() ? object->getComponent<engine::Button>() : nullptr;
        // A button that is hidden or not interactable is passed over, so a later path in the list
        // can still take the tap.
        if (!button || !button->isInteractable()) continue;
        button->press();
        button->release();
        button->click();
        return true;
    }
    return false;
}

void PlayerControls::steerJoysticks() {
    // Bindings without water axes have no water keys.
    if (!input_.axisSource("Water Horizontal") || !input_.axisSource("Water Vertical")) return;
    const float x = input_.axis("Water Horizontal");
    const float y = input_.axis("Water Vertical");
    const bool engaged = x != 0.0f || y != 0.0f;
    // One more pass runs after the axes return to zero, to centre the joysticks. With x at 0.5, 0,
    // 0 over three frames, the first two write a deflection and the third returns here, leaving
    // the joysticks alone.
    if (!engaged && !steeringSticks_) return;
    steeringSticks_ = engaged;
    engine_.scene().forEachObject([&](engine::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (engine::Joystick* j : o.getComponents<engine::Joystick>())
            if (j->isActiveAndEnabled() && !j->held()) j->setDeflection(x, y);
    });
}

}  // namespace window
