/*
 * Registers a component under its name alone, with no fields or operations.
 */
#include "game/environment/Animatio.h"

void Animatio::describe(engine::TypeBuilder<Animatio>& t) {
    t.name("Animatio");
}
