/*
 * Turns the wheel model about x every frame; the authored speed or the physics wheel supplies
 * revolutions per minute.
 */
#include "game/traffic/TireRotation.h"

#include "engine/core/Time.h"
#include "engine/math/Transform.h"
#include "engine/vehicle/WheelCollider.h"

void TireRotation::describe(engine::TypeBuilder<TireRotation>& t) {
    t.name("TireRotation")
        .field("Wheel", &TireRotation::Wheel)
        .field("OnWayPoint", &TireRotation::OnWayPoint)
        .field("SpeedOfTireRot", &TireRotation::SpeedOfTireRot)
        .op("StopWayPoint", &TireRotation::StopWayPoint);
}

float TireRotation::rate() const {
    // Wheel is read only when OnWayPoint is off, so a vehicle on a path can leave it unset.
    return OnWayPoint ? SpeedOfTireRot : Wheel->rpm();
}

void TireRotation::onFrame() {
    // Dividing by 60 and multiplying by 360 turns rpm into degrees per second: 150 rpm is 900
    // degrees a second, or 15 in a frame of 1/60 s.
    const float degrees = rate() / 60.0f * 360.0f * static_cast<float>(time().deltaTime());
    transform().rotate(glm::vec3(degrees, 0.0f, 0.0f));
}
