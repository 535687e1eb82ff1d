#pragma once

#include "engine/core/ComponentType.h"

#include <glm/vec3.hpp>

// One point of a level's driving line: where to pass, how fast, and whether to back into it.
struct RouteWaypoint {
    glm::vec3 position{0.0f};
    float speed = 0.0f;    // km/h cap on the way to this point; 0 keeps the route's cruise speed
    bool reverse = false;  // reach this point in reverse gear (backing into a bay or a dock)
    float wait = 0.0f;     // seconds to hold still once here, as a zone's timer asks

    static void describe(engine::RecordBuilder<RouteWaypoint>& r) {
        r.name("RouteWaypoint")
            .field("position", &RouteWaypoint::position)
            .field("speed", &RouteWaypoint::speed)
            .field("reverse", &RouteWaypoint::reverse)
            .field("wait", &RouteWaypoint::wait);
    }
};
