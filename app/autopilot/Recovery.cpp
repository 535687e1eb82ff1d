/*
 * Watches the distance to the aim over time and steps up the remedy while it does not shrink. The
 * caller passes the game time and carries out the returned action; the state kept between calls is
 * the best distance, the time of last progress and the number of tries.
 */
#include "app/autopilot/Recovery.h"

#include <glm/geometric.hpp>

namespace autopilot {

namespace {

constexpr float kProgress = 1.0f;  // m closer to the aim, or moved, that counts as way made

}  // namespace

void Recovery::restart(double now) {
    lastProgress_ = now;
    bestDistance_ = 1e9f;
    tries_ = 0;
    backOffUntil_ = -1.0;
}

Recovery::Action Recovery::watch(glm::vec3 aim, float distanceToAim, bool holding, double now) {
    if (glm::distance(aim, aim_) > kProgress) {
        aim_ = aim;
        lastProgress_ = now;
        bestDistance_ = distanceToAim;
        return Action::None;
    }
    // Standing still on purpose, or backing off, must not use up the patience.
    if (holding || backingOff(now)) {
        lastProgress_ = now;
        return Action::None;
    }
    // After a best of 20 m, only less than 19 m counts, so jitter does not pass for progress.
    if (distanceToAim < bestDistance_ - kProgress) {
        bestDistance_ = distanceToAim;
        lastProgress_ = now;
        tries_ = 0;
        return Action::None;
    }
    if (now - lastProgress_ < kPatience) return Action::None;
    lastProgress_ = now;
    bestDistance_ = distanceToAim;
    // Stuck from 0 s, it backs off at about 6 s and 14 s, resets at 22 s and respawns at 28 s;
    // then the round starts over.
    ++tries_;
    if (tries_ <= 2) {
        backOffUntil_ = now + kBackOffTime;
        return Action::BackOff;
    }
    if (tries_ == 3) return Action::Reset;
    tries_ = 0;
    return Action::Respawn;
}

}  // namespace autopilot
