/*
 * Plays one clip when a collider tagged "Player" enters and another when it leaves, both on the
 * Animation looked up at start.
 */
#include "game/hazards/CheckpostTrigger.h"

#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"

void CheckpostTrigger::describe(engine::TypeBuilder<CheckpostTrigger>& t) {
    t.name("CheckpostTrigger")
        .field("CheckpostTriger", &CheckpostTrigger::CheckpostTriger)
        .field("Anim", &CheckpostTrigger::Anim);
}

void CheckpostTrigger::onStart() {
    // Replaces whatever the scene assigned to Anim, so CheckpostTriger must be set and carry the
    // Animation with both clips.
    Anim.reset(CheckpostTriger->getComponent<engine::Animation>());
}

void CheckpostTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    Anim->play("CheckpostAnim");
}

void CheckpostTrigger::onTriggerExit(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    Anim->play("ChekpostCloseAnim");
}
