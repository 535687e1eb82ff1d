/*
 * Turns a list of waypoints into the one aim a driver needs now. Repeated calls to aim() move the
 * index past reached points, hold at stops, and derive the speed to have at the next corner. The
 * leg from previous_ to the current point is what tells a point driven past from one still ahead.
 */
#include "app/autopilot/RouteFollower.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace autopilot {

namespace {

constexpr float kKmhToMs = 1.0f / 3.6f;
// A corner of 90 degrees is taken at this share of the cruise speed, a hairpin at the floor.
constexpr float kRightAngleShare = 0.45f;
constexpr float kCornerFloor = 2.5f;  // m/s

// Height is dropped, so slopes and the vehicle's own height do not affect distances or angles.
glm::vec3 flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

void RouteFollower::start(const std::vector<RouteWaypoint>& points, float cruiseKmh, glm::vec3 from) {
    points_ = points;
    cruise_ = std::max(1.0f, cruiseKmh * kKmhToMs);
    index_ = 0;
    previous_ = from;
    holdingSince_ = -1.0;
    done_ = false;
}

// The last point is a stop even without a wait.
bool RouteFollower::isStop(std::size_t i) const {
    return i + 1 == points_.size() || points_[i].wait > 0.0f;
}

// A speed of zero or less means the cruise speed. Route speeds are in km/h: 36 becomes 10 m/s.
float RouteFollower::capOf(const RouteWaypoint& w) const {
    return w.speed > 0.0f ? w.speed * kKmhToMs : cruise_;
}

bool RouteFollower::reached(glm::vec3 at) const {
    const RouteWaypoint& w = points_[index_];
    const glm::vec3 to = flat(w.position - at);
    const float radius = isStop(index_) || w.reverse ? kStopRadius : kPassRadius;
    if (glm::length(to) < radius) return true;
    // A stop has to be reached within its radius; driving past it does not count.
    if (isStop(index_)) return false;
    // Passed: beyond the point along the leg that leads to it.
    const glm::vec3 leg = flat(w.position - previous_);
    const float length2 = glm::dot(leg, leg);
    // The share of the leg covered: 11 m along a 10 m leg is 1.1, so the point is passed even well
    // to the side. The length check avoids dividing by zero.
    return length2 > 1e-4f && glm::dot(flat(at - previous_), leg) / length2 > 1.0f;
}

float RouteFollower::cornerSpeedAt(std::size_t i) const {
    const RouteWaypoint& w = points_[i];
    if (isStop(i) || i + 1 >= points_.size()) return 0.0f;
    const glm::vec3 from = i == 0 ? previous_ : points_[i - 1].position;
    const glm::vec3 in = flat(w.position - from), out = flat(points_[i + 1].position - w.position);
    // Coinciding points give no direction, and normalizing a zero vector would spoil the angle.
    if (glm::length(in) < 1e-3f || glm::length(out) < 1e-3f) return capOf(w);
    // A change between driving ahead and backing up is a stop.
    if (points_[i + 1].reverse != w.reverse) return 0.0f;
    const float turn = std::acos(std::clamp(glm::dot(glm::normalize(in), glm::normalize(out)), -1.0f, 1.0f));
    // At a cap of 10 m/s, a right angle gives a share of 0.45, so 4.5 m/s. A full reversal gives
    // -0.1, which the floor lifts to 2.5 m/s.
    const float share = 1.0f - (1.0f - kRightAngleShare) * std::min(turn / 1.5708f, 2.0f);
    const float next = capOf(points_[i + 1]);
    return std::clamp(std::min(capOf(w), next) * share, kCornerFloor, std::min(capOf(w), next));
}

void RouteFollower::advance() {
    holdingSince_ = -1.0;
    previous_ = points_[index_].position;
    ++index_;
}

void RouteFollower::rejoin(glm::vec3 at) {
    if (points_.empty() || done_) return;
    std::size_t nearest = 0;
    // Looks no further than the current index, so a respawn cannot skip points still to be
    // visited.
    for (std::size_t i = 1; i <= std::min(index_, points_.size() - 1); ++i)
        if (glm::length(flat(points_[i].position - at)) < glm::length(flat(points_[nearest].position - at)))
            nearest = i;
    index_ = nearest;
    // The next leg starts where the vehicle now stands; the old start would make the passed test
    // wrong.
    previous_ = at;
    holdingSince_ = -1.0;
}

Aim RouteFollower::aim(glm::vec3 at, double now, bool targetMovedOn, bool atRest) {
    // Loops so that several passing points can be cleared in one call.
    while (!done_ && index_ < points_.size()) {
        if (!holding() && reached(at)) {
            if (!isStop(index_)) {
                advance();
                continue;
            }
            // A wait is counted from standing still.
            if (atRest) holdingSince_ = now;
        }
        if (!holding()) break;
        // The last point has no timed wait: it holds until the target moves on, and the aim stays
        // there as a stop.
        if (index_ + 1 == points_.size()) {
            done_ = targetMovedOn;
            break;
        }
        // Standing still from 10 s with a wait of 3 s, it moves on at 13 s.
        if (now - holdingSince_ < static_cast<double>(points_[index_].wait)) break;
        advance();
    }
    Aim aim;
    if (points_.empty()) return aim;
    const std::size_t i = std::min(index_, points_.size() - 1);
    const RouteWaypoint& w = points_[i];
    aim.point = w.position;
    aim.speed = capOf(w);
    aim.reverse = w.reverse;
    aim.stop = isStop(i) || done_;
    aim.cornerSpeed = aim.stop ? 0.0f : cornerSpeedAt(i);
    return aim;
}

}  // namespace autopilot
