#pragma once

#include "app/autopilot/Aim.h"
#include "app/autopilot/EdgeWatch.h"
#include "app/autopilot/HelicopterDriver.h"
#include "app/autopilot/LevelView.h"
#include "app/autopilot/PilotHands.h"
#include "app/autopilot/Recovery.h"
#include "app/autopilot/RoadDriver.h"
#include "app/autopilot/RouteFollower.h"
#include "app/autopilot/ShipDriver.h"
#include "app/autopilot/TrafficWatch.h"
#include "app/autopilot/WaterDriver.h"
#include "engine/core/Ref.h"

#include <iosfwd>
#include <string>
#include <vector>

class Gameplay_Script_Handler;

namespace runner {
class GameSession;
}

namespace autopilot {

// Plays the level of the gameplay scene through the player's controls: confirms the objective,
// follows the level's route (or heads straight for its current target), waits in zones, brakes for
// traffic and recovers when stuck. step() decides before each frame; it does nothing outside a level.
class Autopilot {
public:
    enum class VehicleClass { Road, Ship, Water, Helicopter };

    explicit Autopilot(runner::GameSession& session);

    void step();

    bool ended() const { return ended_; }
    bool completed() const { return completed_; }
    // Game seconds from the objective's OK to the outcome (or to now).
    double timeUsed() const;
    // The driven vehicles' names in the order they were driven.
    const std::vector<std::string>& vehicles() const { return vehicleNames_; }
    const LevelView& view() const { return view_; }
    // Starts afresh: a new level is being played.
    void reset();
    // A line a second of what it drives at, and each recovery, for a level's author.
    void traceTo(std::ostream* trace) { trace_ = trace; }

private:
    void startStage(engine::SceneObject& vehicle, double now);
    Aim aimFor(engine::SceneObject& vehicle, double now);
    Aim aimAtTarget(engine::SceneObject& vehicle) const;
    bool atRest(const engine::SceneObject& vehicle) const;
    float cruiseSpeed() const;
    void drive(engine::SceneObject& vehicle, const Aim& aim, double now);
    void driveRoad(engine::SceneObject& vehicle, const Aim& aim, double now);
    void driveShip(engine::SceneObject& vehicle, const Aim& aim, double now);
    void driveWater(engine::SceneObject& vehicle, const Aim& aim, double now);
    void driveHelicopter(engine::SceneObject& vehicle, const Aim& aim);
    void recover(engine::SceneObject& vehicle, const Aim& aim, double now);
    void traceLine(engine::SceneObject& vehicle, const Aim& aim, double now);
    void pressHud(const char* path);
    VehicleClass classOf(engine::SceneObject& vehicle) const;
    void giveDrive(engine::SceneObject& vehicle, const DriveInput& in);

    runner::GameSession& session_;
    PilotHands hands_;
    LevelView view_;
    RouteFollower route_;
    RoadDriver road_;
    ShipDriver ship_;
    WaterDriver water_;
    HelicopterDriver helicopter_;
    TrafficWatch traffic_;
    EdgeWatch edges_;
    Recovery recovery_;

    engine::Ref<Gameplay_Script_Handler> level_;  // the controller of the level being played
    engine::Ref<engine::SceneObject> vehicle_;
    engine::Ref<engine::SceneObject> target_;
    VehicleClass class_ = VehicleClass::Road;
    std::vector<std::string> vehicleNames_;
    int stage_ = -1;
    bool confirmed_ = false;
    int rejoinFrames_ = 0;  // frames until the route is rejoined after a respawn
    bool atEdge_ = false;
    bool waitingForTraffic_ = false;
    bool ended_ = false;
    bool completed_ = false;
    double startedAt_ = -1.0;
    double endedAt_ = -1.0;
    std::ostream* trace_ = nullptr;
    double nextTrace_ = 0.0;
};

}  // namespace autopilot
