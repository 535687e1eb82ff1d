#include "game/traffic/TrafficMovementHandler.h"

#include "game/traffic/TrafficStop.h"

void TrafficMovementHandler::describe(engine::TypeBuilder<TrafficMovementHandler>& t) {
    t.name("TrafficMovementHandler");
}

void TrafficMovementHandler::onTriggerEnter(engine::Collider& other) {
    if (traffic::isPlayer(other)) traffic::halt(object(), kSlots);
}

// A second collider of the player still inside stops the vehicle again after the first one left.
void TrafficMovementHandler::onTriggerStay(engine::Collider& other) {
    if (traffic::isPlayer(other)) traffic::halt(object(), kSlots);
}

void TrafficMovementHandler::onTriggerExit(engine::Collider& other) {
    if (traffic::isPlayer(other)) traffic::driveOn(object(), kSlots);
}
