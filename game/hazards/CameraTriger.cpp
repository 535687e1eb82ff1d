/*
 * Switches the follow camera between two fixed pairs of distance and height as colliders tagged
 * "Player" enter and leave.
 */
#include "game/hazards/CameraTriger.h"

#include "engine/camera/VehicleCamera.h"
#include "engine/physics/Collider.h"

void CameraTriger::describe(engine::TypeBuilder<CameraTriger>& t) {
    t.name("CameraTriger")
        .field("driveCamera", &CameraTriger::driveCamera)
        .field("tempDistance", &CameraTriger::tempDistance)
        .field("tempHeight", &CameraTriger::tempHeight);
}

void CameraTriger::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    driveCamera->distance = kNearDistance;
    driveCamera->height = kNearHeight;
}

void CameraTriger::onTriggerExit(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // Writes the fixed 10 and 5, not the values found on entry, so a framing set elsewhere
    // beforehand does not come back.
    driveCamera->distance = kFarDistance;
    driveCamera->height = kFarHeight;
}
