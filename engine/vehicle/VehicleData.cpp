/*
 * Lists the fields a definition file may set on a VehicleData component. All but one of the member
 * pointers go to the inherited VehicleDefinition, so loading a file fills the very struct that
 * VehicleDefinitions later copies out of the component. The parts of that struct with no field
 * here are the name, the wheels and the trailer, which come from the object's name, its children
 * and trailerDefinition.
 */
#include "engine/vehicle/VehicleData.h"

namespace engine {

void VehicleData::describe(TypeBuilder<VehicleData>& t) {
    // The numbers follow the order of VehicleKind, so a new kind belongs at the end of both.
    // Static, since the field below is given its address.
    static const EnumInfo kinds{{{"Wheeled", 0}, {"Tracked", 1}, {"Water", 2}}};
    t.name("VehicleData")
        .field("kind", &VehicleDefinition::kind, &kinds)
        .field("mass", &VehicleDefinition::mass)
        .field("centerOfMass", &VehicleDefinition::centerOfMass)
        .field("chassisSize", &VehicleDefinition::chassisSize)
        .field("chassisCenter", &VehicleDefinition::chassisCenter)
        .field("suspensionStiffness", &VehicleDefinition::suspensionStiffness)
        .field("suspensionDamping", &VehicleDefinition::suspensionDamping)
        .field("suspensionCompression", &VehicleDefinition::suspensionCompression)
        .field("suspensionRestLength", &VehicleDefinition::suspensionRestLength)
        .field("maxSuspensionTravel", &VehicleDefinition::maxSuspensionTravel)
        .field("frictionSlip", &VehicleDefinition::frictionSlip)
        .field("rollInfluence", &VehicleDefinition::rollInfluence)
        .field("engineTorque", &VehicleDefinition::engineTorque)
        .field("brakeTorque", &VehicleDefinition::brakeTorque)
        .field("handbrakeTorque", &VehicleDefinition::handbrakeTorque)
        .field("maxSteerAngle", &VehicleDefinition::maxSteerAngle)
        .field("maxSpeed", &VehicleDefinition::maxSpeed)
        .field("drag", &VehicleDefinition::drag)
        .field("angularDrag", &VehicleDefinition::angularDrag)
        .field("thrust", &VehicleDefinition::thrust)
        .field("turnTorque", &VehicleDefinition::turnTorque)
        .field("floatDepth", &VehicleDefinition::floatDepth)
        .field("waterTag", &VehicleDefinition::waterTag)
        .field("hitchPoint", &VehicleDefinition::hitchPoint)
        .field("trailerDefinition", &VehicleData::trailerDefinition);
}

}  // namespace engine
