#pragma once

#include <glm/vec3.hpp>

namespace autopilot {

// Notices a vehicle that makes no way toward its aim and says what to try, in turn: back off a
// little, the Reset button (upright where it stands), then the Respawn button (the last safe point).
class Recovery {
public:
    enum class Action { None, BackOff, Reset, Respawn };

    static constexpr double kPatience = 6.0;  // s without progress before acting
    static constexpr double kBackOffTime = 2.0;

    // `holding`: the vehicle is meant to stand still (a wait, a stop, traffic). A new aim point
    // starts the count afresh.
    Action watch(glm::vec3 aim, float distanceToAim, bool holding, double now);
    // Forget the past (a new aim or a new stage).
    void restart(double now);
    bool backingOff(double now) const { return now < backOffUntil_; }

private:
    double lastProgress_ = 0.0;
    float bestDistance_ = 1e9f;
    int tries_ = 0;
    double backOffUntil_ = -1.0;
    glm::vec3 aim_{0.0f};
};

}  // namespace autopilot
