/*
 * Hands the engine's type registry the component classes for hazards and scripted triggers, along
 * with the respawn button's. Each of them has a static describe that gives its name and, where it
 * has them, its fields and operations.
 */
#include "game/hazards/HazardsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/hazards/CameraTriger.h"
#include "game/hazards/CargoFallTriggerScript.h"
#include "game/hazards/CheckpostTrigger.h"
#include "game/hazards/CivillianHitTriger.h"
#include "game/hazards/DestroyObject.h"
#include "game/hazards/PoliceStationDoorHandler.h"
#include "game/hazards/TrigerSheetCollider.h"
#include "game/hazards/Water_TriggreScript.h"
#include "game/hazards/basetriger.h"
#include "game/hazards/missionController.h"
#include "game/hazards/truckAnimScript.h"

// The class is passed as a template argument, so a new entry here also needs its header included
// above.
void registerHazardsTypes(engine::TypeRegistry& registry) {
    registry.add<CargoFallTriggerScript>();
    registry.add<Water_TriggreScript>();
    registry.add<CivillianHitTriger>();
    registry.add<CameraTriger>();
    registry.add<PoliceStationDoorHandler>();
    registry.add<CheckpostTrigger>();
    registry.add<basetriger>();
    registry.add<TrigerSheetCollider>();
    registry.add<truckAnimScript>();
    registry.add<DestroyObject>();
    registry.add<missionController>();
}
