/*
 * Holds the scene references, timings and flags that steer a level as public fields, which
 * describe registers by name. leveltype picks the starting vehicle, while MidShip and MidTrailer
 * pick the swap made after a zone that is not the last. The setup methods share private helpers
 * that place the vehicle, the respawn point and the camera, and whatever has to wait is done in
 * the Task methods.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "game/levels/LevelType.h"
#include "game/state/PlayedLevel.h"

#include <cstdint>
#include <string>
#include <vector>

// One level of the gameplay scene: sets up its vehicle by level type, runs the intro, and owns the
// chain of parking zones and the stage switches.
class LevelsArchitecture : public PlayedLevel {
public:
    float timerval = 0.0f;
    engine::Ref<engine::SceneObject> Truck;
    engine::Ref<engine::SceneObject> DummyTruck;
    engine::Ref<engine::SceneObject> DummySubmarine;
    // Indexed by vehicle number, so the order of the entries matters.
    std::vector<engine::Ref<engine::SceneObject>> vehicle;
    engine::Ref<engine::SceneObject> Drivecontrol;
    engine::Ref<engine::SceneObject> HeliArrow;
    engine::Ref<engine::SceneObject> GamePlayScript;
    std::vector<engine::Ref<engine::SceneObject>> GpButtons;
    engine::Ref<engine::SceneObject> DriveMainCam;
    // Opened in list order; entry 0 must exist, as both arrows aim at it from the start.
    std::vector<engine::Ref<engine::SceneObject>> ParkingObjects;
    std::vector<engine::Ref<engine::SceneObject>> CheckpointObjects;
    // Index of the zone to open next, not the number of zones finished.
    std::int32_t Counter = 1;
    std::string middleparking;
    engine::Ref<engine::SceneObject> truckspawn;
    engine::Ref<engine::SceneObject> trailertruckspawn;
    engine::Ref<engine::SceneObject> arrow;
    engine::Ref<engine::SceneObject> resetButton;
    engine::Ref<engine::SceneObject> SceneStart;
    engine::Ref<engine::SceneObject> cutScene;
    float cutSceneDelay = 0.0f;
    engine::Ref<engine::SceneObject> submarineControls;
    engine::Ref<engine::SceneObject> shipCamera;
    std::vector<engine::Ref<engine::SceneObject>> shipGP_Buttons;
    bool HasStartCutScene = false;
    // Whole seconds, unlike cutSceneDelay, which may hold a fraction.
    std::int32_t StartCutSceneTime = 0;
    engine::Ref<engine::SceneObject> StartCutSceneObject;
    engine::Ref<engine::SceneObject> MinimapBg;
    engine::Ref<engine::SceneObject> Rings;
    LevelType leveltype = LevelType::Car;
    // Also makes shipActive use the second spawn point and keeps Parking_Done from switching zones
    // on.
    bool MidShip = false;
    bool MidTrailer = false;
    std::string ObjectiveText;

    static void describe(engine::TypeBuilder<LevelsArchitecture>& t);

    void onCreate() override;
    void onStart() override;

    void ActualScene();
    void TruckActive();
    void TrailerTruckActive();
    void TankTruckActive();
    void JeepActive();
    void HummerActive();
    void TankActive();
    void shipActive();
    void TrailerTruck();
    void TankTruckActiveMiddle();
    void HelicopterActive();
    void shipActiveMiddle();
    engine::SceneObject* SetVehicle() override;
    void ResetVehicle() override;
    const std::string& objectiveText() const override { return ObjectiveText; }
    void ButtonsActive();
    void ButtonsDeActive();
    void ShipButtonsActive();
    void Parking_Done(bool last);

private:
    // How a road vehicle's setup differs within its family.
    struct RoadSetup {
        std::int32_t number;
        bool introView;  // the vehicle's own view first; CameraAnim hands over after 3 s
        bool rings;      // the ring course comes up with the first zone, when the level has one
    };

    void setUpRoadVehicle(const RoadSetup& setup);
    // Returns a reference to the new vehicle's entry in the list, valid as long as the list is not
    // resized.
    const engine::Ref<engine::SceneObject>& switchToSecondStage(std::int32_t number);
    const engine::Ref<engine::SceneObject>& vehicleNumbered(std::int32_t number) const;
    void moveRespawnPoint(const engine::Ref<engine::SceneObject>& spawn) const;
    void followWithDriveCamera(const engine::Ref<engine::SceneObject>& car) const;
    void applyFarClipRule() const;
    static void setAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active);

    // These are run through startSequence. They read members again after each wait, so a change
    // made meanwhile, such as a new vehicleNo, takes effect.
    engine::Task CutScene();
    engine::Task simplestart();
    engine::Task notSompleStart();
    engine::Task startCutSceneOff();
    engine::Task CameraAnim();
    engine::Task ParkVehicleInTruck();
    engine::Task GameComplete();
};
