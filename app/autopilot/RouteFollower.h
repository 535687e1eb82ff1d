#pragma once

#include "app/autopilot/Aim.h"
#include "game/autopilot/RouteWaypoint.h"

#include <cstddef>
#include <vector>

namespace autopilot {

// Walks one list of a level's route: the waypoint ahead, moving on when it is reached or passed,
// holding still at one that waits, and at the last until the level's target moves on.
class RouteFollower {
public:
    // How close counts as there: passing points, and points to stop or back up to.
    static constexpr float kPassRadius = 4.0f;
    static constexpr float kStopRadius = 2.5f;  // wider than where the drivers come to rest

    void start(const std::vector<RouteWaypoint>& points, float cruiseKmh, glm::vec3 from);
    bool following() const { return !points_.empty() && !done_; }
    // Done: the last point was reached and the target has moved on since.
    bool done() const { return done_; }
    std::size_t index() const { return index_; }

    // The aim for a vehicle at `at` now (seconds of game time); `targetMovedOn` says the level's
    // target changed since the last call, `atRest` that the vehicle stands still.
    Aim aim(glm::vec3 at, double now, bool targetMovedOn, bool atRest = true);
    // After the vehicle was put back somewhere else (a respawn): on again from the point nearest
    // to it, among those not yet passed and the ones before.
    void rejoin(glm::vec3 at);
    // At a point and holding still (a wait or the end).
    bool holding() const { return holdingSince_ >= 0.0; }
    // Holding at the last point, since when (game seconds); negative when not.
    double atEndSince() const { return index_ + 1 == points_.size() ? holdingSince_ : -1.0; }
    // Leaves the line: the level's target is what to head for now.
    void abandon() { done_ = true; }

private:
    bool reached(glm::vec3 at) const;
    void advance();
    float capOf(const RouteWaypoint& w) const;
    float cornerSpeedAt(std::size_t i) const;
    bool isStop(std::size_t i) const;

    std::vector<RouteWaypoint> points_;
    float cruise_ = 8.0f;  // m/s
    std::size_t index_ = 0;
    glm::vec3 previous_{0.0f};  // where the leg to the current point starts
    double holdingSince_ = -1.0;
    bool done_ = false;
};

}  // namespace autopilot
