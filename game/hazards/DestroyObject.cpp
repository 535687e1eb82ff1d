/*
 * Destroys the object of whatever collider enters, with no tag test.
 */
#include "game/hazards/DestroyObject.h"

#include "engine/physics/Collider.h"

void DestroyObject::describe(engine::TypeBuilder<DestroyObject>& t) {
    t.name("DestroyObject");
}

void DestroyObject::onTriggerEnter(engine::Collider& other) {
    other.object().destroy();
}
