/*
 * Advances its object along its own z axis, scaled by frame time.
 */
#include "game/vehicles/DropMoveTo.h"

#include "engine/core/Time.h"
#include "engine/math/Transform.h"

void DropMoveTo::describe(engine::TypeBuilder<DropMoveTo>& t) {
    t.name("DropMoveTo");
}

void DropMoveTo::onFrame() {
    transform().translate({0.0f, 0.0f, time().deltaTime()});
}
