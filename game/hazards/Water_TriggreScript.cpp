/*
 * Fails the level through the gameplay controller when a collider with either of two tags enters.
 */
#include "game/hazards/Water_TriggreScript.h"

#include "engine/physics/Collider.h"
#include "game/state/GameplayControl.h"

void Water_TriggreScript::describe(engine::TypeBuilder<Water_TriggreScript>& t) {
    t.name("Water_TriggreScript")
        .field("Gameplay_Script_handler", &Water_TriggreScript::Gameplay_Script_handler);
}

void Water_TriggreScript::onTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& body = other.object();
    // Returns only when both tags are absent, so one is enough and untagged debris has no effect.
    if (!body.compareTag("Player") && !body.compareTag("LevelFailTrigger")) return;
    GameplayControl::of(Gameplay_Script_handler).level_fail_dailoug();
}
