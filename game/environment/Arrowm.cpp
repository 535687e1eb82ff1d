#include "game/environment/Arrowm.h"

#include "engine/core/SceneObject.h"

void Arrowm::describe(engine::TypeBuilder<Arrowm>& t) {
    t.name("Arrowm").field("target", &Arrowm::target);
}

// An arrow without a target is an authoring fault: the reaction ends at the empty reference.
void Arrowm::onFrame() {
    transform().lookAt(target->transform().position());
}
