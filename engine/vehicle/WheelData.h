#pragma once

#include "engine/core/Component.h"
#include "engine/vehicle/VehicleDefinition.h"

namespace engine {

// One wheel of a vehicle definition in content/vehicles, on a child of the definition's object:
// the child's local position is the suspension mount. Only VehicleDefinitions reads it.
class WheelData : public Component, public WheelDefinition {
public:
    static void describe(TypeBuilder<WheelData>& t);
};

}  // namespace engine
