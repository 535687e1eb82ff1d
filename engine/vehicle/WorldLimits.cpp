/*
 * Checks the tagged vehicles against a box each frame and moves those outside it to the respawn
 * point. onFrame finds them, contains tests the position, and bringBack resets pose and motion,
 * then starts the message as a sequence that runs on over later frames.
 */
#include "engine/vehicle/WorldLimits.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace engine {

bool WorldLimits::contains(const glm::vec3& point) const {
    const glm::vec3 offset = glm::abs(point - center);
    const glm::vec3 half = size * 0.5f;
    // The faces count as inside: with center 0 and size 1000, x = 500 passes and x = 501 does not.
    return offset.x <= half.x && offset.y <= half.y && offset.z <= half.z;
}

void WorldLimits::onFrame() {
    if (!respawnPoint) return;
    for (SceneObject* vehicle : engine().findAllWithTag(vehicleTag)) {
        if (vehicle->activeInHierarchy() && !contains(vehicle->transform().position())) bringBack(*vehicle);
    }
}

void WorldLimits::bringBack(SceneObject& vehicle) {
    const Transform& spot = respawnPoint->transform();
    vehicle.transform().setPosition(spot.position());
    vehicle.transform().setRotation(spot.rotation());
    if (auto* body = vehicle.getComponent<Rigidbody>()) {
        // Without this the body would carry the speed of its fall on from the respawn point.
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    log().info("{} left the world; back at the respawn point", vehicle.path());
    if (message) startSequence(showMessage());
}

Task WorldLimits::showMessage() {
    message->setActive(true);
    co_await wait::realSeconds(static_cast<double>(messageSeconds));
    message->setActive(false);
}

}  // namespace engine
