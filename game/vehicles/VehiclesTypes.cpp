/*
 * Registers the component types of this group with the engine, one add call per class, in a single
 * function the caller runs with its own registry.
 */
#include "game/vehicles/VehiclesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/hazards/CutSceneTriger.h"
#include "game/vehicles/Boat.h"
#include "game/vehicles/ControlPanel.h"
#include "game/vehicles/DropMoveTo.h"
#include "game/vehicles/FollowTargetCamera.h"
#include "game/vehicles/HeliRotorController.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/JetskiInWater.h"
#include "game/vehicles/MapSwitcher.h"
#include "game/vehicles/SubmarineController.h"

// The list is kept by hand: a new vehicle component needs its header included above and its own
// add call here.
void registerVehiclesTypes(engine::TypeRegistry& registry) {
    registry.add<HeliRotorController>();
    registry.add<SubmarineController>();
    registry.add<Boat>();
    registry.add<JetskiInWater>();
    registry.add<DropMoveTo>();
    registry.add<MapSwitcher>();
    registry.add<ControlPanel>();
    registry.add<HelicopterController>();
    registry.add<FollowTargetCamera>();
    // The landing zone ends helicopter levels; it lives with the hazards but arrives with the helicopter.
    registry.add<CutSceneTriger>();
}
