/*
 * Copies the respawn point's position and rotation to the vehicle when the "BikeRespawn" operation
 * is called.
 */
#include "game/hazards/missionController.h"

#include "engine/math/Transform.h"

void missionController::describe(engine::TypeBuilder<missionController>& t) {
    t.name("missionController")
        .field("RespawnBikePos", &missionController::RespawnBikePos)
        .field("Vehicle", &missionController::Vehicle)
        .op("BikeRespawn", &missionController::BikeRespawn);
}

// Writes only position and rotation; scale is left alone, and no physics velocity is reset here.
void missionController::BikeRespawn() {
    const engine::Transform& spot = RespawnBikePos->transform();
    engine::Transform& vehicle = Vehicle->transform();
    vehicle.setPosition(spot.position());
    vehicle.setRotation(spot.rotation());
}
