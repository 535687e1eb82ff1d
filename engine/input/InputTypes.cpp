/*
 * Adds the input components, Joystick and DeviceControls, to the type registry it is given.
 */
#include "engine/input/InputTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/DeviceControls.h"
#include "engine/input/Joystick.h"

namespace engine {

void registerInputTypes(TypeRegistry& registry) {
    registry.add<Joystick>();
    registry.add<DeviceControls>();
}

}  // namespace engine
