#pragma once

#include "engine/core/Component.h"
#include "game/autopilot/RouteWaypoint.h"

#include <vector>

// The driving line a level's author lays through its targets, in world space. The autopilot
// follows it; a player never sees it. Two-stage levels give the second vehicle its own line.
class AutopilotRoute : public engine::Component {
public:
    std::vector<RouteWaypoint> waypoints;
    std::vector<RouteWaypoint> secondStage;
    float cruiseSpeed = 30.0f;  // km/h
    float altitude = 0.0f;      // the helicopter's cruising height above the ground; 0 for other vehicles

    static void describe(engine::TypeBuilder<AutopilotRoute>& t);
};
