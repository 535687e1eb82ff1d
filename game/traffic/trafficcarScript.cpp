#include "game/traffic/trafficcarScript.h"

#include "game/traffic/TrafficStop.h"

void trafficcarScript::describe(engine::TypeBuilder<trafficcarScript>& t) {
    t.name("trafficcarScript");
}

void trafficcarScript::onTriggerEnter(engine::Collider& other) {
    if (traffic::isPlayer(other)) traffic::halt(object(), kSlots);
}

// A second collider of the player still inside stops the vehicle again after the first one left.
void trafficcarScript::onTriggerStay(engine::Collider& other) {
    if (traffic::isPlayer(other)) traffic::halt(object(), kSlots);
}

void trafficcarScript::onTriggerExit(engine::Collider& other) {
    if (traffic::isPlayer(other)) traffic::driveOn(object(), kSlots);
}
