/*
 * Runs a screen where the player steps through one mode's ships and picks one. onCreate fills
 * Ships from the children of that mode's parent, and the arrows then move selectedHorseNum, which
 * counts from 1, and call showSelected to match the models and stat bars to it. Meanwhile onFrame
 * keeps the camera turning. The choice reaches the store only through SelectHorse; going back
 * saves nothing.
 */
#include "game/selection/HorseSelectionScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/menus/Services.h"
#include "game/state/GameConstants.h"
#include "game/state/Keys.h"

#include <algorithm>

namespace {

// The clamp on t keeps a long frame from overshooting the target.
float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void HorseSelectionScript::describe(engine::TypeBuilder<HorseSelectionScript>& t) {
    using H = HorseSelectionScript;
    t.name("HorseSelectionScript")
        .field("ShipsParent", &H::ShipsParent)
        .field("Ships", &H::Ships)
        .field("leftButton", &H::leftButton)
        .field("rightButton", &H::rightButton)
        .field("barPowerSave", &H::barPowerSave)
        .field("barSpeed", &H::barSpeed)
        .field("selectedHorseNum", &H::selectedHorseNum)
        .field("Camera", &H::Camera)
        .field("cameraRotateSpeed", &H::cameraRotateSpeed)
        .field("x", &H::x)
        .field("ButtonClick", &H::ButtonClick)
        .field("NotEnoughCoin", &H::NotEnoughCoin)
        .field("modeId", &H::modeId)
        .op("RightNavButton_OnClick", &H::RightNavButton_OnClick)
        .op("LeftNavButton_OnClick", &H::LeftNavButton_OnClick)
        .op("SelectHorse", &H::SelectHorse)
        .op("BackButton", &H::BackButton)
        .op("BackButtonClick", &H::BackButtonClick);
}

void HorseSelectionScript::onCreate() {
    modeId = GameConstants::ModeId;
    engine::SceneObject& root = *engine::at(ShipsParent, modeId);
    root.setActive(true);
    // Whatever list the scene data held is replaced, so the order of the parent's children decides
    // the ship numbers.
    Ships.clear();
    for (std::size_t i = 0; i < root.childCount(); ++i) Ships.emplace_back(root.child(i));
    selectedHorseNum = 1;
    // Just the first bar of each kind is switched on here; the others keep their scene state until
    // showSelected sets them all.
    engine::at(barPowerSave, 0)->setActive(true);
    engine::at(barSpeed, 0)->setActive(true);
    leftButton->setActive(false);
    for (std::size_t i = 0; i < Ships.size(); ++i) Ships[i]->setActive(i == 0);
}

// The turn is per frame, so its speed in degrees per second follows the frame rate.
void HorseSelectionScript::onFrame() {
    const engine::Input* input = engine().service<engine::Input>();
    const float dt = time().deltaTime();
    // Without an input service the camera simply idles.
    if (input && input->pointerHeld()) {
        // Drag is limited to 2 either way, so at speed 2.75 the target turn is at most 5.5 degrees
        // per frame.
        const float drag = std::clamp(input->axis("Mouse X"), -kDragClamp, kDragClamp);
        x = lerp(x, drag * cameraRotateSpeed, dt * kDragFollow);
    } else {
        // The idle target is 2.75 * 0.01 = 0.0275 degrees per frame at the default speed, and x
        // eases down to it after a drag instead of stopping dead.
        x = lerp(x, cameraRotateSpeed * kIdleShare, dt * kIdleFollow);
    }
    // Yaw is applied last, so turning about the world's up axis adds to it and keeps pitch and roll.
    Camera->transform().rotate(glm::vec3(0.0f, 1.0f, 0.0f), x, engine::Transform::Space::World);
}

// The arrow at each end is hidden; one pressed there anyway (by a key or a script) does nothing.
void HorseSelectionScript::RightNavButton_OnClick() {
    if (selectedHorseNum >= shipCount()) return;
    ButtonClick->play();
    leftButton->setActive(true);
    selectedHorseNum += 1;
    // With three ships, stepping from 2 to 3 hides this arrow.
    rightButton->setActive(selectedHorseNum != shipCount());
    showSelected();
}

void HorseSelectionScript::LeftNavButton_OnClick() {
    if (selectedHorseNum <= 1) return;
    ButtonClick->play();
    selectedHorseNum -= 1;
    leftButton->setActive(selectedHorseNum != 1);
    rightButton->setActive(selectedHorseNum != shipCount());
    showSelected();
}

void HorseSelectionScript::showSelected() {
    // The number counts from 1 and the lists from 0. Both bar lists need an entry for each ship,
    // since they are indexed by ship.
    const std::size_t current = static_cast<std::size_t>(selectedHorseNum - 1);
    for (std::size_t i = 0; i < Ships.size(); ++i) {
        engine::at(barPowerSave, i)->setActive(i == current);
        engine::at(barSpeed, i)->setActive(i == current);
    }
    for (std::size_t i = 0; i < Ships.size(); ++i) Ships[i]->setActive(i == current);
}

void HorseSelectionScript::SelectHorse() {
    engine::PersistentStore& store = services::store(*this);
    // The same choice is stored in two bases: the third ship writes 3 here and 2 under kShip. Both
    // must be written before the scene changes.
    store.setInt(Keys::kSelectedHorse, selectedHorseNum);
    store.setInt(Keys::kShip, selectedHorseNum - 1);
    engine().scenes().load(kNextScene);
}

void HorseSelectionScript::BackButton() {
    ButtonClick->play();
    engine().scenes().load(kMenuScene);
}

void HorseSelectionScript::BackButtonClick() {
    ButtonClick->play();
    // Closes the panel and stays on this screen, unlike BackButton, which loads the menu.
    NotEnoughCoin->setActive(false);
}
