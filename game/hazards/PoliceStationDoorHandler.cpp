/*
 * Moves both door wings together when a collider tagged "Player" enters or leaves; the two
 * handlers differ only in the clip names they pass to the shared swing.
 */
#include "game/hazards/PoliceStationDoorHandler.h"

#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"

void PoliceStationDoorHandler::describe(engine::TypeBuilder<PoliceStationDoorHandler>& t) {
    t.name("PoliceStationDoorHandler")
        .field("leftDoor", &PoliceStationDoorHandler::leftDoor)
        .field("rightDoor", &PoliceStationDoorHandler::rightDoor);
}

void PoliceStationDoorHandler::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    swing("LeftDoorOpen", "RightDoorOpen");
}

void PoliceStationDoorHandler::onTriggerExit(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    swing("LeftDoorClose", "RightDoorClose");
}

// Each wing needs its own Animation holding its open and close clips. Cross-fading lets a wing
// that is still opening blend into closing.
void PoliceStationDoorHandler::swing(const char* left, const char* right) {
    leftDoor->require<engine::Animation>().crossFade(left);
    rightDoor->require<engine::Animation>().crossFade(right);
}
