/*
 * Lists the component types of the vehicle kit, with its cameras and minimap, for a registry that
 * scene and definition loading draws on.
 */
#include "engine/vehicle/VehicleTypes.h"

#include "engine/camera/FramingBounds.h"
#include "engine/camera/SmoothFollow.h"
#include "engine/camera/VehicleCamera.h"
#include "engine/core/TypeRegistry.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/MiniMapItem.h"
#include "engine/vehicle/PathFollower.h"
#include "engine/vehicle/SkidMarks.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleData.h"
#include "engine/vehicle/VehicleUserControl.h"
#include "engine/vehicle/WheelCollider.h"
#include "engine/vehicle/WheelData.h"
#include "engine/vehicle/WorldLimits.h"

namespace engine {

// Call it before loading through the registry, as VehicleDefinitions::read does: VehicleData and
// WheelData have to be known there for definition files to build.
void registerVehicleTypes(TypeRegistry& registry) {
    registry.add<VehicleController>();
    registry.add<VehicleUserControl>();
    registry.add<WheelCollider>();
    registry.add<VehicleCamera>();
    registry.add<SmoothFollow>();
    registry.add<FramingBounds>();
    registry.add<SkidMarks>();
    registry.add<PathFollower>();
    registry.add<MiniMap>();
    registry.add<MiniMapItem>();
    registry.add<VehicleData>();
    registry.add<WheelData>();
    registry.add<WorldLimits>();
}

}  // namespace engine
