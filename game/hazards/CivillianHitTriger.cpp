/*
 * Plays a death clip and a sound when something enters the trigger, then destroys its own object
 * after a delay.
 */
#include "game/hazards/CivillianHitTriger.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

void CivillianHitTriger::describe(engine::TypeBuilder<CivillianHitTriger>& t) {
    t.name("CivillianHitTriger").field("HitSound", &CivillianHitTriger::HitSound);
}

void CivillianHitTriger::onTriggerEnter(engine::Collider&) {
    // Tests this object's own tag, not the other collider's, so what ran into it does not matter.
    if (!object().compareTag("Soldier")) return;
    require<engine::Animation>().play("death");
    HitSound->play();
    startSequence(DestroyChar());
    log().info("Death anim play");
}

// Waits 2.5 seconds so that the death clip can be seen before the object goes.
engine::Task CivillianHitTriger::DestroyChar() {
    co_await engine::wait::seconds(kRemoveDelay);
    object().destroy();
}
