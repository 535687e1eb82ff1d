/*
 * Finds a way through the front end by polling: a caller asks once per frame, and the current
 * scene and the controls now shown decide the one button to press. Both entry points first finish
 * the click begun a frame earlier and count the gap down, then look again, so no step of the walk
 * is remembered. On the way out of a level, the sign of success is a changed level controller.
 */
#include "app/autopilot/MenuPilot.h"

#include "app/autopilot/LevelView.h"
#include "app/runner/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/state/GameConstants.h"
#include "game/state/Names.h"

#include <cstdio>

namespace autopilot {

namespace {

// Dialogs the menu may put up on its own, answered so the way on is clear: the ferry mode's
// congratulations and the two rate-us prompts.
constexpr const char* kShipSelection = "Ship_Selection";
constexpr const char* kTruckSelection = "Truck_Selection";

// Tried in this order before the menu screens, since an open dialog has to be answered first.
constexpr const char* kMenuDialogs[] = {"/UI/Congratulations/Close", "/UI/SimpleRate/Box/NotNow",
                                        "/UI/RateUs/Box/Later", "/UI/RateUs/Thanks/Close"};

// Level numbers are padded to two digits: mode 1, level 3 ends in LevelsMode1/Buttons/Level03.
// Even two eleven-character numbers give 82 characters, which fits the buffer.
std::string levelButton(std::int32_t mode, std::int32_t level) {
    char path[96];
    std::snprintf(path, sizeof path, "/UI/LevelSelection/Scroller/Content/LevelsMode%d/Buttons/Level%02d",
                  mode, level);
    return path;
}

}  // namespace

// An object without a Button counts as shown when it is active, which lets a plain container such
// as a level list be tested too. A greyed-out button gives null, so it is not clicked.
engine::SceneObject* MenuPilot::shownAt(const std::string& path) const {
    engine::SceneObject* o = session_.engine().findPath(path);
    if (!o || !o->alive() || !o->activeInHierarchy()) return nullptr;
    const auto* button = o->getComponent<engine::Button>();
    return !button || button->isInteractable() ? o : nullptr;
}

// Null is accepted, so a lookup that found nothing can be passed straight in and the next call
// looks again.
void MenuPilot::clickOnce(engine::SceneObject* button) {
    if (!button || hands_.clicking() || wait_ > 0) return;
    hands_.click(*button);
    wait_ = kClickGap;
}

bool MenuPilot::towardLevel(std::int32_t mode, std::int32_t level) {
    // The release has to come before the choice of a button: a click still pending would make
    // clickOnce refuse the new one.
    hands_.nextFrame();
    if (wait_ > 0) --wait_;
    if (session_.engine().scenes().currentName() == SceneNames::kLevel1) {
        const LevelView view(session_.engine());
        // Nothing is clicked in the gameplay scene. A different level or mode gives false until
        // the scene changes or the caller's time runs out.
        return view.level() && view.levelNumber() == level && GameConstants::ModeId == mode;
    }
    clickOnce(nextButton(mode, level));
    return false;
}

engine::SceneObject* MenuPilot::nextButton(std::int32_t mode, std::int32_t level) const {
    const std::string scene = session_.engine().scenes().currentName();
    if (scene == SceneNames::kMainMenu) return menuButton(mode, level);
    if (scene == kShipSelection) return shownAt("/UI/Select");
    if (scene == kTruckSelection) return shownAt("/UI/TruckSelection/Select");
    // The splash: only the consent wants an answer; the menu follows on its own.
    return shownAt("/UI/Consent/Dialog/Yes");
}

engine::SceneObject* MenuPilot::menuButton(std::int32_t mode, std::int32_t level) const {
    for (const char* dialog : kMenuDialogs)
        if (engine::SceneObject* close = shownAt(dialog)) return close;
    if (shownAt("/UI/LevelSelection/Back")) {
        const std::string list = "/UI/LevelSelection/Scroller/Content/LevelsMode" + std::to_string(mode);
        // The list of another mode is open, so go back and choose the mode again.
        if (!shownAt(list)) return shownAt("/UI/LevelSelection/Back");
        return shownAt(levelButton(mode, level));
    }
    if (shownAt("/UI/ModeSelection/Back"))
        return shownAt(mode == 0 ? "/UI/ModeSelection/Cargo" : "/UI/ModeSelection/Ferry");
    return shownAt("/UI/MainMenu/Play");
}

bool MenuPilot::leaveLevel(bool completed) {
    hands_.nextFrame();
    if (wait_ > 0) --wait_;
    // The level's controller goes with its scene, whether to the menu or to the level again.
    const void* controller = LevelView(session_.engine()).controller();
    // The first call remembers the controller, and later calls only compare the address. A
    // different one, or null once the scene is gone, means the level has been left.
    if (!leaving_) leaving_ = controller;
    if (controller != leaving_) {
        // Cleared so that the next level left is measured against its own controller.
        leaving_ = nullptr;
        return true;
    }
    if (engine::SceneObject* notNow = shownAt("/HUD/RateUsPanel/NotNow")) {
        clickOnce(notNow);
        return false;
    }
    clickOnce(shownAt(completed ? "/HUD/CompletePanel/Next" : "/HUD/FailPanel/Restart"));
    return false;
}

}  // namespace autopilot
