#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// Moves its object along waypoints at a set speed, facing the way it goes. The waypoints are the
// listed objects, or the listed positions when no object is given. pause() holds the object where
// it is; resume() carries on from there toward the same waypoint. Reaching waypoint `eventWaypoint`
// (-1: none) raises the `onWaypoint` bindings, on every lap; a binding that pauses the follower
// holds it on that waypoint.
class PathFollower : public Component {
public:
    std::vector<Ref<SceneObject>> waypoints;
    std::vector<glm::vec3> points;
    float speed = 5.0f;
    bool loop = true;
    bool faceDirection = true;
    bool paused = false;
    int eventWaypoint = -1;
    std::vector<Binding> onWaypoint;

    static void describe(TypeBuilder<PathFollower>& t) {
        t.name("PathFollower")
            .field("waypoints", &PathFollower::waypoints)
            .field("points", &PathFollower::points)
            .field("speed", &PathFollower::speed)
            .field("loop", &PathFollower::loop)
            .field("faceDirection", &PathFollower::faceDirection)
            .field("paused", &PathFollower::paused)
            .field("eventWaypoint", &PathFollower::eventWaypoint)
            .field("onWaypoint", &PathFollower::onWaypoint)
            .op("pause", &PathFollower::pause)
            .op("resume", &PathFollower::resume);
    }

    void pause() { paused = true; }
    void resume() { paused = false; }
    // The waypoint it is heading for, and whether a path without a loop has been run to its end.
    int targetIndex() const { return target_; }
    bool finished() const { return finished_; }

    void onFrame() override;

private:
    std::size_t count() const;
    glm::vec3 point(std::size_t i) const;
    void arrive(glm::vec3 position, glm::vec3 heading);
    void face(glm::vec3 heading);

    int target_ = 0;
    bool finished_ = false;
};

}  // namespace engine
