/*
 * Makes the Joystick component known to the registry it is given.
 */
#include "engine/input/InputTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/Joystick.h"

namespace engine {

void registerInputTypes(TypeRegistry& registry) { registry.add<Joystick>(); }

}  // namespace engine
