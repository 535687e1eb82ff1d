/*
 * Fails the level through the gameplay controller when a collider tagged "Terren" enters the
 * trigger.
 */
#include "game/hazards/CargoFallTriggerScript.h"

#include "engine/physics/Collider.h"
#include "game/state/GameplayControl.h"

void CargoFallTriggerScript::describe(engine::TypeBuilder<CargoFallTriggerScript>& t) {
    t.name("CargoFallTriggerScript")
        .field("Gameplay_Script_handler", &CargoFallTriggerScript::Gameplay_Script_handler);
}

void CargoFallTriggerScript::onTriggerEnter(engine::Collider& other) {
    // The tag is compared as spelled here, so ground objects must carry exactly this one to count.
    if (!other.object().compareTag("Terren")) return;
    GameplayControl::of(Gameplay_Script_handler).level_fail_dailoug();
}
