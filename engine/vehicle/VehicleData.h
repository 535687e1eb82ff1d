#pragma once

#include "engine/core/Component.h"
#include "engine/vehicle/VehicleDefinition.h"

#include <string>

namespace engine {

// A vehicle definition as a content file writes it: the root object of a definition in
// content/vehicles carries one, its WheelData children are the wheels, and the object's name is the
// definition's name. Only VehicleDefinitions reads it; in a scene it does nothing.
class VehicleData : public Component, public VehicleDefinition {
public:
    std::string trailerDefinition;  // the definition of the trailer it pulls; empty: none

    static void describe(TypeBuilder<VehicleData>& t);
};

}  // namespace engine
