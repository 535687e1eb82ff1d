/*
 * Activates LiveCharcter when a collider tagged "Player" enters; with no exit handler, later
 * entries just set the same state again.
 */
#include "game/hazards/TrigerSheetCollider.h"

#include "engine/physics/Collider.h"

void TrigerSheetCollider::describe(engine::TypeBuilder<TrigerSheetCollider>& t) {
    t.name("TrigerSheetCollider").field("LiveCharcter", &TrigerSheetCollider::LiveCharcter);
}

void TrigerSheetCollider::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    LiveCharcter->setActive(true);
}
