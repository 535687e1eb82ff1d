/*
 * Adds nine environment component types to the engine's registry. Weather is not among them
 * because it is a plain record, described through a RecordBuilder and held inside WeatherSystem's
 * list.
 */
#include "game/environment/EnvironmentTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/environment/Animatio.h"
#include "game/environment/Arrowm.h"
#include "game/environment/DayNightChangerController.h"
#include "game/environment/LevelTimer_System.h"
#include "game/environment/LookAtTargetController.h"
#include "game/environment/SnowFalling.h"
#include "game/environment/WeatherSystem.h"
#include "game/environment/rotatingyaxis.h"
#include "game/environment/skyrotatingscript.h"

void registerEnvironmentTypes(engine::TypeRegistry& registry) {
    registry.add<skyrotatingscript>();
    registry.add<rotatingyaxis>();
    registry.add<Arrowm>();
    // The type does nothing at run time, but removing this line would leave scenes that name it
    // without a registered type.
    registry.add<Animatio>();
    registry.add<LookAtTargetController>();
    registry.add<WeatherSystem>();
    registry.add<SnowFalling>();
    registry.add<LevelTimer_System>();
    registry.add<DayNightChangerController>();
}
