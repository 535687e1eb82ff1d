/*
 * Moves a floating object up and down on a sine wave around its starting height and rolls it on a
 * second sine.
 */
#include "game/vehicles/Boat.h"

#include "engine/core/Time.h"
#include "engine/math/Transform.h"

#include <cmath>

void Boat::describe(engine::TypeBuilder<Boat>& t) {
    t.name("Boat")
        .field("orgY", &Boat::orgY)
        .field("waveSpeed", &Boat::waveSpeed)
        .field("moveDis", &Boat::moveDis);
}

void Boat::onStart() {
    // Replaces any authored orgY with the world height at start.
    orgY = transform().position().y;
}

void Boat::onPhysicsStep() {
    const auto phase = static_cast<float>(time().time()) * waveSpeed;
    engine::Transform& t = transform();
    const glm::vec3 p = t.position();
    // With the defaults the height stays within 0.2 of orgY; x and z are left to whatever else
    // moves the object.
    t.setPosition({p.x, orgY + moveDis * std::sin(phase), p.z});
    const glm::vec3 angles = t.localEulerAngles();
    t.setLocalEulerAngles({angles.x, angles.y, kRollDegrees * std::sin(phase + kRollLead)});
}
