#include "engine/vehicle/PathFollower.h"

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"

namespace engine {

std::size_t PathFollower::count() const {
    return waypoints.empty() ? points.size() : waypoints.size();
}

glm::vec3 PathFollower::point(std::size_t i) const {
    if (waypoints.empty()) return points[i];
    // A waypoint that has been destroyed holds the follower where it is.
    const SceneObject* o = waypoints[i].get();
    return o ? o->transform().position() : transform().position();
}

void PathFollower::onFrame() {
    const std::size_t n = count();
    if (paused || finished_ || n == 0) return;
    if (target_ < 0 || static_cast<std::size_t>(target_) >= n) target_ = 0;
    float budget = speed * time().deltaTime();
    glm::vec3 position = transform().position();
    glm::vec3 heading(0.0f);
    // Several waypoints may be passed in one long frame; each gets its share of the distance.
    for (std::size_t guard = 0; guard <= n && budget > 0.0f; ++guard) {
        const glm::vec3 goal = point(static_cast<std::size_t>(target_));
        const glm::vec3 toGoal = goal - position;
        const float left = glm::length(toGoal);
        if (left > 1e-6f) heading = toGoal / left;
        if (left > budget) {
            position += heading * budget;
            break;
        }
        position = goal;
        budget -= left;
        const int reached = target_;
        if (static_cast<std::size_t>(target_) + 1 < n) {
            ++target_;
        } else if (loop) {
            target_ = 0;
        } else {
            finished_ = true;
        }
        if (reached == eventWaypoint) {
            // The bindings see the follower standing on the waypoint it reached.
            arrive(position, heading);
            invokeAll(onWaypoint);
            position = transform().position();
        }
        if (paused || finished_) break;
    }
    arrive(position, heading);
}

void PathFollower::arrive(glm::vec3 position, glm::vec3 heading) {
    transform().setPosition(position);
    face(heading);
}

void PathFollower::face(glm::vec3 heading) {
    if (faceDirection && glm::length(heading) > 0.0f) transform().setRotation(math::lookRotation(heading));
}

}  // namespace engine
