/*
 * Turns the player's arrival into a timed sequence that ends by completing the level through the
 * gameplay controller.
 */
#include "game/hazards/CutSceneTriger.h"

#include "engine/physics/Collider.h"
#include "game/state/GameplayControl.h"

void CutSceneTriger::describe(engine::TypeBuilder<CutSceneTriger>& t) {
    t.name("CutSceneTriger")
        .field("HeliControl", &CutSceneTriger::HeliControl)
        .field("CutScene", &CutSceneTriger::CutScene)
        .field("Heli", &CutSceneTriger::Heli)
        .field("GamePlayHandler", &CutSceneTriger::GamePlayHandler);
}

// Every entry starts a sequence; the controller takes only the first completion.
void CutSceneTriger::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    startSequence(CutSceneHandler());
}

// Runs as a coroutine over 5.5 seconds of waiting: 0.5 after the controls go, then 5 for the
// cutscene, which appears as the helicopter is hidden.
engine::Task CutSceneTriger::CutSceneHandler() {
    HeliControl->setActive(false);
    co_await engine::wait::seconds(kHideDelay);
    CutScene->setActive(true);
    Heli->setActive(false);
    co_await engine::wait::seconds(kCutSceneLength);
    // The controller is looked up only now, so GamePlayHandler must still exist and carry a
    // GameplayControl when the cutscene ends.
    GamePlayHandler->require<GameplayControl>().level_complete_dailoug();
}
