/*
 * Publishes the route's two waypoint lists, cruise speed and altitude to the engine's type system
 * under fixed field names.
 */
#include "game/autopilot/AutopilotRoute.h"

void AutopilotRoute::describe(engine::TypeBuilder<AutopilotRoute>& t) {
    t.name("AutopilotRoute")
        .field("waypoints", &AutopilotRoute::waypoints)
        .field("secondStage", &AutopilotRoute::secondStage)
        .field("cruiseSpeed", &AutopilotRoute::cruiseSpeed)
        .field("altitude", &AutopilotRoute::altitude);
}
