/*
 * Activates two scene objects when a collider tagged "Player" enters, then destroys its own
 * object.
 */
#include "game/hazards/truckAnimScript.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

void truckAnimScript::describe(engine::TypeBuilder<truckAnimScript>& t) {
    t.name("truckAnimScript")
        .field("Ramp", &truckAnimScript::Ramp)
        .field("SliderPlane", &truckAnimScript::SliderPlane);
}

void truckAnimScript::onTriggerEnter(engine::Collider& other) {
    // Logged before the tag test, so entries by other objects show up too.
    log().info("ramp trigger entered by {}", other.object().path());
    if (!other.object().compareTag("Player")) return;
    Ramp->setActive(true);
    SliderPlane->setActive(true);
    // Removes the whole object, not just this component, so whatever else is attached to it goes
    // as well.
    object().destroy();
}
