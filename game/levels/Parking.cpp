/*
 * Turns time spent inside a trigger into a finished parking zone. Entering shows the bar, each
 * stay step adds speed to its fill, and exit hides and empties it; colliders without the player
 * tag are ignored throughout. With speed 0.25 the bar is full after four steps and the fifth calls
 * complete.
 */
#include "game/levels/Parking.h"

#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/levels/LevelsArchitecture.h"
#include "game/state/Names.h"

namespace {

bool isPlayer(const engine::Collider& other) {
    return other.object().compareTag(Tags::kPlayer);
}

engine::Image& barImage(const engine::Ref<engine::SceneObject>& bar) {
    return bar->require<engine::Image>();
}

}  // namespace

void Parking::describe(engine::TypeBuilder<Parking>& t) {
    t.name("Parking")
        .field("last", &Parking::last)
        .field("ParkingBar", &Parking::ParkingBar)
        .field("speed", &Parking::speed);
}

void Parking::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other)) return;
    ParkingBar->setActive(true);
}

void Parking::onTriggerExit(engine::Collider& other) {
    if (!isPlayer(other)) return;
    emptyBar();
}

void Parking::onTriggerStay(engine::Collider& other) {
    if (!isPlayer(other)) return;
    engine::Image& bar = barImage(ParkingBar);
    // Completes on the step after the bar is full, so leaving at that moment still resets it.
    if (bar.fillAmount() != 1.0f) {
        bar.setFillAmount(bar.fillAmount() + speed);
        return;
    }
    complete();
}

// The parent must carry LevelsArchitecture. The level is told first, so the next zone can open
// before this one switches off, and the bar is emptied last, ready for reuse.
void Parking::complete() {
    const engine::Ref<engine::SceneObject> level = object().parent();
    level->require<LevelsArchitecture>().Parking_Done(last);
    object().setActive(false);
    emptyBar();
}

void Parking::emptyBar() {
    ParkingBar->setActive(false);
    barImage(ParkingBar).setFillAmount(0.0f);
}
