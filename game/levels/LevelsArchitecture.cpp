/*
 * Runs a level from creation to completion. onCreate starts CutScene, which calls ActualScene;
 * that picks the setup for the level type, and the setup places the vehicle and starts the timed
 * sequences for the objective and the controls. From then on Parking_Done either opens the next
 * zone, possibly swapping vehicles through ParkVehicleInTruck, or ends the level through
 * GameComplete. GameConstants::vehicleNo is the shared record of the vehicle being driven: setups
 * write it, and the reset, intro and swap code look the vehicle up by it, so it must be set before
 * they run.
 */
#include "game/levels/LevelsArchitecture.h"

#include "engine/camera/SmoothFollow.h"
#include "engine/camera/VehicleCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/MissingReference.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/vehicle/VehicleController.h"
#include "game/environment/Arrowm.h"
#include "game/environment/LookAtTargetController.h"
#include "game/state/GameConstants.h"
#include "game/state/GameplayControl.h"
#include "game/state/LevelCountdown.h"

using engine::at;
using engine::Ref;
using engine::SceneObject;

namespace {

// Positions in the vehicle list, and the values kept in GameConstants::vehicleNo. The scene must
// fill the list in this order; a vehicle inserted in the middle shifts the numbers of those after
// it.
constexpr std::int32_t kTruck = 0;
constexpr std::int32_t kJeep = 1;
constexpr std::int32_t kTrailerTruck = 2;
constexpr std::int32_t kTank = 3;
constexpr std::int32_t kTankTruck = 4;
constexpr std::int32_t kShip = 5;
constexpr std::int32_t kHummer = 6;

// Small graphics memories get a short view distance; 257 MB itself keeps what the scene set.
constexpr int kFarClipMemoryMB = 257;
constexpr float kShortFarClip = 250.0f;
constexpr float kLongFarClip = 500.0f;

// Waits in seconds. simplestart runs the first two in a row, so the controls come 2 + 1 = 3 s
// after it starts, the same span as the intro view.
constexpr double kObjectiveDelay = 2.0;
constexpr double kControlsDelay = 1.0;
constexpr double kIntroViewSeconds = 3.0;
constexpr double kCompletionDelay = 1.0;
// Zero-based, so a vehicle with an intro view needs at least eight children.
constexpr std::int64_t kIntroViewChild = 7;

// The child at the index; one the object does not have ends the reaction like any index outside
// an array.
SceneObject& childAt(const SceneObject& parent, std::int64_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= parent.childCount())
        throw engine::MissingReference::badIndex(index, parent.childCount());
    return *parent.child(static_cast<std::size_t>(index));
}

// Copies world position and rotation only; the scale and active state of the moved object stay as
// they are.
void placeAt(const Ref<SceneObject>& what, const Ref<SceneObject>& spawn) {
    what->transform().setPosition(spawn->transform().position());
    what->transform().setEulerAngles(spawn->transform().eulerAngles());
}

GameplayControl& controllerOn(const Ref<SceneObject>& gamePlayScript) {
    return gamePlayScript->require<GameplayControl>();
}

void setCanvasGroupAlpha(const Ref<SceneObject>& object, float alpha) {
    object->require<engine::CanvasGroup>().setAlpha(alpha);
}

}  // namespace

void LevelsArchitecture::describe(engine::TypeBuilder<LevelsArchitecture>& t) {
    // The numbers have to match the values of LevelType, since the leveltype field is registered
    // with this table.
    static const engine::EnumInfo levelTypes{
        {{"Car", 0}, {"bus", 1}, {"ship", 2}, {"truck", 3}, {"hummer", 4}, {"jetski", 5}}};
    t.name("LevelsArchitecture")
        .inherits<PlayedLevel>()
        .field("timerval", &LevelsArchitecture::timerval)
        .field("Truck", &LevelsArchitecture::Truck)
        .field("DummyTruck", &LevelsArchitecture::DummyTruck)
        .field("DummySubmarine", &LevelsArchitecture::DummySubmarine)
        .field("vehicle", &LevelsArchitecture::vehicle)
        .field("Drivecontrol", &LevelsArchitecture::Drivecontrol)
        .field("HeliArrow", &LevelsArchitecture::HeliArrow)
        .field("GamePlayScript", &LevelsArchitecture::GamePlayScript)
        .field("GpButtons", &LevelsArchitecture::GpButtons)
        .field("DriveMainCam", &LevelsArchitecture::DriveMainCam)
        .field("ParkingObjects", &LevelsArchitecture::ParkingObjects)
        .field("CheckpointObjects", &LevelsArchitecture::CheckpointObjects)
        .field("Counter", &LevelsArchitecture::Counter)
        .field("middleparking", &LevelsArchitecture::middleparking)
        .field("truckspawn", &LevelsArchitecture::truckspawn)
        .field("trailertruckspawn", &LevelsArchitecture::trailertruckspawn)
        .field("arrow", &LevelsArchitecture::arrow)
        .field("resetButton", &LevelsArchitecture::resetButton)
        .field("SceneStart", &LevelsArchitecture::SceneStart)
        .field("cutScene", &LevelsArchitecture::cutScene)
        .field("cutSceneDelay", &LevelsArchitecture::cutSceneDelay)
        .field("submarineControls", &LevelsArchitecture::submarineControls)
        .field("shipCamera", &LevelsArchitecture::shipCamera)
        .field("shipGP_Buttons", &LevelsArchitecture::shipGP_Buttons)
        .field("HasStartCutScene", &LevelsArchitecture::HasStartCutScene)
        .field("StartCutSceneTime", &LevelsArchitecture::StartCutSceneTime)
        .field("StartCutSceneObject", &LevelsArchitecture::StartCutSceneObject)
        .field("MinimapBg", &LevelsArchitecture::MinimapBg)
        .field("Rings", &LevelsArchitecture::Rings)
        .field("leveltype", &LevelsArchitecture::leveltype, &levelTypes)
        .field("MidShip", &LevelsArchitecture::MidShip)
        .field("MidTrailer", &LevelsArchitecture::MidTrailer)
        .field("ObjectiveText", &LevelsArchitecture::ObjectiveText)
        .op("ActualScene", &LevelsArchitecture::ActualScene)
        .op("TruckActive", &LevelsArchitecture::TruckActive)
        .op("TrailerTruckActive", &LevelsArchitecture::TrailerTruckActive)
        .op("TankTruckActive", &LevelsArchitecture::TankTruckActive)
        .op("JeepActive", &LevelsArchitecture::JeepActive)
        .op("HummerActive", &LevelsArchitecture::HummerActive)
        .op("TankActive", &LevelsArchitecture::TankActive)
        .op("shipActive", &LevelsArchitecture::shipActive)
        .op("TrailerTruck", &LevelsArchitecture::TrailerTruck)
        .op("TankTruckActiveMiddle", &LevelsArchitecture::TankTruckActiveMiddle)
        .op("HelicopterActive", &LevelsArchitecture::HelicopterActive)
        .op("shipActiveMiddle", &LevelsArchitecture::shipActiveMiddle)
        .op("ResetVehicle", &LevelsArchitecture::ResetVehicle)
        .op("ButtonsActive", &LevelsArchitecture::ButtonsActive)
        .op("ButtonsDeActive", &LevelsArchitecture::ButtonsDeActive)
        .op("ShipButtonsActive", &LevelsArchitecture::ShipButtonsActive)
        .op("Parking_Done", &LevelsArchitecture::Parking_Done);
}

void LevelsArchitecture::onCreate() {
    startSequence(CutScene());
    const GameplayControl& gameplay = GameplayControl::of(GameplayControl::current);
    // Done for every level type, so shipCamera needs a SmoothFollow even in road levels, and
    // GameplayControl::current must be set by the time this runs.
    auto& follow = shipCamera->require<engine::SmoothFollow>();
    follow.distance = gameplay.followDistance();
    follow.height = gameplay.followHeight();
}

void LevelsArchitecture::onStart() {
    GamePlayScript->require<LevelCountdown>().setTimeLeft(timerval);
    arrow->require<Arrowm>().target = at(ParkingObjects, 0);
    // Ship, submarine and helicopter levels show only the zone arrow: it aims at the first zone too.
    HeliArrow->require<LookAtTargetController>().Target = at(ParkingObjects, 0);
    // The list needs an entry 0, but that entry may be an empty reference, which is skipped.
    if (const Ref<SceneObject>& firstGroup = at(CheckpointObjects, 0)) firstGroup->setActive(true);
}

// Level type names and vehicle numbers do not line up: Car starts vehicle 1, bus vehicle 0 and
// jetski vehicle 3. TankTruckActive has no case here and is registered as an op instead.
void LevelsArchitecture::ActualScene() {
    switch (leveltype) {
        case LevelType::Car:
            JeepActive();
            break;
        case LevelType::bus:
            TruckActive();
            break;
        case LevelType::ship:
            shipActive();
            break;
        case LevelType::truck:
            TrailerTruckActive();
            break;
        case LevelType::hummer:
            HummerActive();
            break;
        case LevelType::jetski:
            TankActive();
            break;
    }
}

// The road starters differ only in the RoadSetup they pass. The jeep, hummer and tank open with
// their own view, and the tank alone asks for the rings.
void LevelsArchitecture::TruckActive() {
    setUpRoadVehicle({kTruck, false, false});
}
void LevelsArchitecture::TrailerTruckActive() {
    setUpRoadVehicle({kTrailerTruck, false, false});
}
void LevelsArchitecture::TankTruckActive() {
    setUpRoadVehicle({kTankTruck, false, false});
}
void LevelsArchitecture::JeepActive() {
    setUpRoadVehicle({kJeep, true, false});
}
void LevelsArchitecture::HummerActive() {
    setUpRoadVehicle({kHummer, true, false});
}
void LevelsArchitecture::TankActive() {
    setUpRoadVehicle({kTank, true, true});
}

// vehicleNo is written first because CameraAnim reads it after its wait to find the vehicle again.
// The respawn point goes to the same spawn as the vehicle, so a respawn before the first ring
// returns the player to the start.
void LevelsArchitecture::setUpRoadVehicle(const RoadSetup& setup) {
    GameConstants::vehicleNo = setup.number;
    const Ref<SceneObject>& car = vehicleNumbered(setup.number);
    car->setActive(true);
    placeAt(car, truckspawn);
    moveRespawnPoint(truckspawn);
    if (setup.rings && Rings) Rings->setActive(true);
    at(ParkingObjects, 0)->setActive(true);
    // With an intro view, CameraAnim does the drive camera work of the other branch 3 s later.
    // simplestart runs either way and does not wait for it.
    if (setup.introView) {
        startSequence(CameraAnim());
    } else {
        DriveMainCam->setActive(true);
        followWithDriveCamera(car);
        applyFarClipRule();
    }
    startSequence(simplestart());
}

// Unlike TankTruckActiveMiddle, this does not turn the drive camera on, so it relies on the camera
// still being active from the first stage.
void LevelsArchitecture::TrailerTruck() {
    const Ref<SceneObject>& car = switchToSecondStage(kTrailerTruck);
    followWithDriveCamera(car);
    applyFarClipRule();
}

void LevelsArchitecture::TankTruckActiveMiddle() {
    const Ref<SceneObject>& car = switchToSecondStage(kTankTruck);
    // A kinematic body is not moved by forces, so the flag is cleared before the truck is driven.
    car->require<engine::Rigidbody>().isKinematic = false;
    DriveMainCam->setActive(true);
    followWithDriveCamera(car);
    applyFarClipRule();
}

// Hides the vehicle driven so far and puts the next one, and the respawn point, at the
// second-stage spawn point.
const Ref<SceneObject>& LevelsArchitecture::switchToSecondStage(std::int32_t number) {
    // Must come before vehicleNo is overwritten, because that number tells which vehicle to hide.
    // Going from 0 to 2, entry 0 is switched off, then entry 2 is switched on and placed.
    vehicleNumbered(GameConstants::vehicleNo)->setActive(false);
    GameConstants::vehicleNo = number;
    const Ref<SceneObject>& car = vehicleNumbered(number);
    car->setActive(true);
    placeAt(car, trailertruckspawn);
    moveRespawnPoint(trailertruckspawn);
    return car;
}

// Serves both a level that starts on water and, with MidShip set, the switch to the ship partway
// through. The switch uses the second spawn point and shows only the objective again, through
// notSompleStart; a water start uses the first spawn point and goes through simplestart, at once
// or after the cut scene.
void LevelsArchitecture::shipActive() {
    if (MidShip) {
        shipCamera->setActive(true);
        ShipButtonsActive();
        submarineControls->setActive(true);
        Rings->setActive(true);
        startSequence(notSompleStart());
    }
    GameConstants::vehicleNo = kShip;
    const Ref<SceneObject>& ship = vehicleNumbered(kShip);
    // Turns on the child whose index equals the mode, so in mode 1 the ship needs at least two
    // children.
    childAt(*ship, GameConstants::ModeId).setActive(true);
    ship->setActive(true);
    Drivecontrol->setActive(false);
    if (MidShip) {
        placeAt(ship, trailertruckspawn);
        return;
    }
    placeAt(ship, truckspawn);
    at(ParkingObjects, 0)->setActive(true);
    // The minimap is hidden by alpha rather than switched off, and startCutSceneOff sets it back
    // to 1. The ship camera, buttons and controls also wait for that sequence, hence the return
    // before they are turned on.
    if (HasStartCutScene) {
        StartCutSceneObject->setActive(true);
        startSequence(startCutSceneOff());
        setCanvasGroupAlpha(MinimapBg, 0.0f);
        return;
    }
    shipCamera->setActive(true);
    ShipButtonsActive();
    submarineControls->setActive(true);
    startSequence(simplestart());
}

// Runs the stage switch directly, without advancing Counter or turning the arrows.
void LevelsArchitecture::HelicopterActive() {
    startSequence(ParkVehicleInTruck());
}

void LevelsArchitecture::shipActiveMiddle() {}

// Changes nothing despite its name: it looks up the vehicle currently recorded in vehicleNo.
SceneObject* LevelsArchitecture::SetVehicle() {
    return vehicleNumbered(GameConstants::vehicleNo).get();
}

void LevelsArchitecture::ResetVehicle() {
    const Ref<SceneObject>& car = vehicleNumbered(GameConstants::vehicleNo);
    car->require<engine::VehicleController>().resetVehicle();
}

void LevelsArchitecture::ButtonsActive() {
    setAllActive(GpButtons, true);
}
void LevelsArchitecture::ButtonsDeActive() {
    setAllActive(GpButtons, false);
}
void LevelsArchitecture::ShipButtonsActive() {
    setAllActive(shipGP_Buttons, true);
}

// Zone 0 is opened by the setup, so Counter starts at 1 and holds the index of the next zone. With
// three zones, finishing zone 0 opens zone 1 and makes Counter 2; finishing zone 1 opens zone 2
// and makes it 3. The final zone must have its last flag set, since otherwise Counter would index
// past the list. With MidShip the next zone is not switched on, though both arrows still aim at
// it.
void LevelsArchitecture::Parking_Done(bool last) {
    if (last) {
        startSequence(GameComplete());
        return;
    }
    const Ref<SceneObject>& next = at(ParkingObjects, Counter);
    if (!MidShip) next->setActive(true);
    HeliArrow->require<LookAtTargetController>().Target = next;
    // The road camera shows only the guide arrow, so it follows the next zone as well.
    arrow->require<Arrowm>().target = next;
    Counter += 1;
    // Truck levels stop here: no stage switch takes place and the reset button stays as it was.
    if (leveltype == LevelType::truck) {
        log().info("single parking");
        return;
    }
    startSequence(ParkVehicleInTruck());
}

// The driving buttons go off first and come back in simplestart. Only jetski levels wait out
// cutSceneDelay and swap cutScene for SceneStart; the others go straight to ActualScene.
engine::Task LevelsArchitecture::CutScene() {
    ButtonsDeActive();
    if (leveltype == LevelType::jetski) {
        co_await engine::wait::seconds(static_cast<double>(cutSceneDelay));
        cutScene->setActive(false);
        SceneStart->setActive(true);
    }
    ActualScene();
}

engine::Task LevelsArchitecture::simplestart() {
    co_await engine::wait::seconds(kObjectiveDelay);
    controllerOn(GamePlayScript).display_objective_dailoug();
    co_await engine::wait::seconds(kControlsDelay);
    // Water levels keep their own controls.
    if (!submarineControls->activeInHierarchy()) {
        Drivecontrol->setActive(true);
        ButtonsActive();
    }
}

engine::Task LevelsArchitecture::notSompleStart() {
    co_await engine::wait::seconds(kObjectiveDelay);
    controllerOn(GamePlayScript).display_objective_dailoug();
}

// Turns on what shipActive held back. With StartCutSceneTime at 10, the ship controls come at 10 s
// and the objective at 12 s; by then submarineControls is on, which is what makes simplestart
// leave the road controls off.
engine::Task LevelsArchitecture::startCutSceneOff() {
    co_await engine::wait::seconds(StartCutSceneTime);
    shipCamera->setActive(true);
    ShipButtonsActive();
    submarineControls->setActive(true);
    setCanvasGroupAlpha(MinimapBg, 1.0f);
    Rings->setActive(true);
    startSequence(simplestart());
    StartCutSceneObject->setActive(false);
}

engine::Task LevelsArchitecture::CameraAnim() {
    co_await engine::wait::seconds(kIntroViewSeconds);
    // Looked up after the wait, so this acts on the vehicle being driven at that moment.
    const Ref<SceneObject>& car = vehicleNumbered(GameConstants::vehicleNo);
    childAt(*car, kIntroViewChild).setActive(false);
    DriveMainCam->setActive(true);
    followWithDriveCamera(car);
    applyFarClipRule();
}

// Handles what follows a finished zone that is not the last. MidTrailer swaps the dummy truck for
// the real trailer truck and moves from checkpoint group 0 to group 1, so that list needs two
// entries. MidShip swaps the road vehicles for the ship. With neither flag set, only the reset
// button is hidden.
engine::Task LevelsArchitecture::ParkVehicleInTruck() {
    if (MidTrailer) {
        controllerOn(GamePlayScript).display_objective_dailoug_InGame(middleparking);
        DummyTruck->setActive(false);
        TrailerTruck();
        at(CheckpointObjects, 0)->setActive(false);
        at(CheckpointObjects, 1)->setActive(true);
    }
    co_await engine::wait::seconds(0.0);
    if (MidShip) {
        Truck->setActive(false);
        // The range 0 to 5 includes the ship itself, so shipActive has to run after this loop to
        // switch it on again.
        for (std::int32_t number = kTruck; number <= kShip; ++number)
            vehicleNumbered(number)->setActive(false);
        DummySubmarine->setActive(false);
        GameplayControl::of(GameplayControl::current).driveCamera().setActive(false);
        shipActive();
    }
    resetButton->setActive(false);
}

// The buttons go off before the wait, so they are already gone during the second before the
// completion dialog.
engine::Task LevelsArchitecture::GameComplete() {
    ButtonsDeActive();
    co_await engine::wait::seconds(kCompletionDelay);
    controllerOn(GamePlayScript).level_complete_dailoug();
}

const Ref<SceneObject>& LevelsArchitecture::vehicleNumbered(std::int32_t number) const {
    return at(vehicle, number);
}

void LevelsArchitecture::moveRespawnPoint(const Ref<SceneObject>& spawn) const {
    placeAt(GameplayControl::of(GameplayControl::current).respawnPoint(), spawn);
}

// The camera and GameplayControl each keep track of the driven vehicle, so a change of vehicle
// goes through here to keep the two in step.
void LevelsArchitecture::followWithDriveCamera(const Ref<SceneObject>& car) const {
    DriveMainCam->require<engine::VehicleCamera>().follow(car.get());
    GameplayControl::of(GameplayControl::current).setDrivenVehicle(car);
}

// A device reporting 256 MB gets 250, one reporting 512 MB gets 500, and 257 returns before the
// camera is looked up. The camera must sit on the first child of DriveMainCam's first child, and a
// missing graphics device throws.
void LevelsArchitecture::applyFarClipRule() const {
    const auto* device = engine().service<engine::GraphicsDevice>();
    if (!device) throw engine::MissingReference("no graphics device");
    const int megabytes = device->memorySizeMB();
    if (megabytes == kFarClipMemoryMB) return;
    SceneObject& view = childAt(childAt(*DriveMainCam, 0), 0);
    view.require<engine::Camera>().farClipPlane = megabytes < kFarClipMemoryMB ? kShortFarClip : kLongFarClip;
}

void LevelsArchitecture::setAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& o : objects) o->setActive(active);
}
