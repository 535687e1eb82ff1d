/*
 * Looks for ground ahead of a vehicle, or behind it when backing, by casting one ray straight down
 * at the given reach.
 */
#include "app/autopilot/EdgeWatch.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

namespace autopilot {

namespace {

constexpr float kAbove = 2.0f;    // m above the vehicle's centre the ray starts
constexpr float kLength = 30.0f;  // m down it looks

}  // namespace

bool EdgeWatch::edgeAt(const engine::SceneObject& vehicle, float reach, bool backing) const {
    const engine::Transform& t = vehicle.transform();
    glm::vec3 ahead = t.forward();
    ahead.y = 0.0f;
    // Pointing straight up or down leaves no heading to normalize, so no edge is reported.
    if (glm::length(ahead) < 1e-3f) return false;
    ahead = glm::normalize(ahead) * (backing ? -reach : reach);
    const glm::vec3 from = t.position() + ahead + glm::vec3(0.0f, kAbove, 0.0f);
    const auto hit =
        engine::PhysicsWorld::of(vehicle.scene())
            .raycast(from, {0.0f, -1.0f, 0.0f}, kLength, vehicle.getComponent<engine::Rigidbody>());
    // With the centre at y = 1, ground at -4.5 is an edge and ground at -3 is not. No hit within
    // the ray's length counts as an edge too.
    return !hit || hit->point.y < t.position().y - kDrop;
}

}  // namespace autopilot
