/*
 * Shows basestuff when a collider tagged "Player" enters and hides it on exit.
 */
#include "game/hazards/basetriger.h"

#include "engine/physics/Collider.h"

void basetriger::describe(engine::TypeBuilder<basetriger>& t) {
    t.name("basetriger").field("basestuff", &basetriger::basestuff);
}

// Nothing here sets a starting state, so basestuff stays as the scene has it until the first
// entry.
void basetriger::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    basestuff->setActive(true);
}

void basetriger::onTriggerExit(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    basestuff->setActive(false);
}
