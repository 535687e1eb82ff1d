/*
 * Turns what the level shows into button, stick and key input, one decision a frame. step() first
 * settles which level is running, whether it is over and whether the objective dialog is up; only
 * past those gates does it pick an aim, from the route or from the current target, and pass it to
 * the driver for the vehicle's class. Except for the helicopter, the way made towards the aim is
 * then watched, and a stuck vehicle is backed off, reset or respawned. The order matters: a new
 * vehicle must go through startStage() before it is driven, since the route, class and recovery
 * are set up there.
 */
#include "app/autopilot/Autopilot.h"

#include "app/runner/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Joystick.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleUserControl.h"
#include "game/autopilot/AutopilotRoute.h"
#include "game/gameplay/Gameplay_Script_Handler.h"
#include "game/levels/LevelsArchitecture.h"
#include "game/vehicles/ControlPanel.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/SubmarineController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace autopilot {

namespace {

constexpr float kKmhToMs = 1.0f / 3.6f;
constexpr float kPadDeadZone = 0.2f;  // a gamepad stick reads nothing nearer the middle than this
constexpr float kProbeMargin = 4.0f;  // m of traffic probe beyond the stopping distance
// m/s², the deceleration assumed when the probe length is worked out in driveRoad().
constexpr float kProbeBraking = 2.5f;

bool shown(const engine::SceneObject* o) {
    return o && o->alive() && o->activeInHierarchy();
}

// A small push on a pad stick is lost in its dead zone: push just past it, or not at all.
float padValue(float v) {
    // 0.03 gives 0, 0.1 becomes 0.2, -0.1 becomes -0.2, and -0.5 passes unchanged.
    if (std::fabs(v) < 0.05f) return 0.0f;
    return std::copysign(std::max(std::fabs(v), kPadDeadZone), v);
}

// Seconds held at a route's end without the target moving on before the target is headed for.
constexpr double kEndPatience = 8.0;
// Slower than this, a vehicle counts as standing still.
constexpr float kRestSpeed = 0.3f;

// Height is left out, so a vehicle standing above or below its aim point still counts as having
// reached it.
float flatDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

Autopilot::Autopilot(runner::GameSession& session)
    : session_(session), hands_(session), view_(session.engine()) {}

// Clearing vehicle_ makes the next vehicle seen count as a new one, so startStage() runs for it
// and raises stage_ from -1 to 0. The route, class and recovery are set up afresh there, not here.
// The trace stream stays connected.
void Autopilot::reset() {
    hands_.letGo();
    vehicle_.reset(nullptr);
    target_.reset(nullptr);
    vehicleNames_.clear();
    stage_ = -1;
    confirmed_ = ended_ = completed_ = false;
    rejoinFrames_ = 0;
    startedAt_ = endedAt_ = -1.0;
    nextTrace_ = 0.0;
}

// A negative startedAt_ or endedAt_ means "not yet": the time is 0 before the start, runs with the
// game clock while playing and stands still once the outcome is stamped.
double Autopilot::timeUsed() const {
    if (startedAt_ < 0.0) return 0.0;
    const double end = endedAt_ >= 0.0 ? endedAt_ : session_.engine().time().time();
    return end - startedAt_;
}

void Autopilot::step() {
    // Comes ahead of the early returns below, so the hands get their new frame on each step, even
    // with no level running or after its end.
    hands_.nextFrame();
    Gameplay_Script_Handler* controller = view_.controller();
    if (!controller) return;
    // A changed controller is how a new level is noticed. reset() clears level_'s old state first,
    // and the traffic is gathered from the scene once here rather than each frame.
    if (controller != level_.get()) {
        // A level started (or started again).
        reset();
        level_.reset(controller);
        traffic_.gather(session_.engine().scene());
    }
    const double now = session_.engine().time().time();
    if (view_.ended()) {
        // The outcome is taken once, in the first frame that shows it. Later frames return without
        // touching it, so endedAt_ and completed_ keep their values until the next reset().
        if (!ended_) {
            ended_ = true;
            completed_ = view_.completed();
            endedAt_ = now;
            hands_.letGo();
        }
        return;
    }
    // While the dialog is up nothing is driven. The click is not given again while one is under
    // way, since this branch runs each frame until the button is gone.
    if (engine::SceneObject* ok = view_.objectiveOk()) {
        hands_.letGo();
        if (!hands_.clicking()) hands_.click(*ok);
        confirmed_ = true;
        return;
    }
    // Reached only when the dialog is no longer shown, so the clock starts in the first frame
    // after it closes. If no dialog has been seen yet, confirmed_ is still false and the vehicle
    // waits.
    if (confirmed_ && startedAt_ < 0.0) startedAt_ = now;
    engine::SceneObject* vehicle = view_.vehicle();
    if (!vehicle || startedAt_ < 0.0) {
        hands_.letGo();
        return;
    }
    // The level hands over a different vehicle for its next stage, and the first vehicle after a
    // reset counts as different too.
    if (vehicle != vehicle_.get()) startStage(*vehicle, now);
    // The click lands in the frame after it is let go: two frames on, the vehicle stands at the
    // respawn point.
    if (rejoinFrames_ > 0 && --rejoinFrames_ == 0) route_.rejoin(vehicle->transform().position());
    drive(*vehicle, aimFor(*vehicle, now), now);
}

// Sets up everything that belongs to one vehicle: its class, its part of the route, and fresh
// helicopter and recovery state. Input is let go first, so nothing held for the last vehicle
// carries over to this one.
void Autopilot::startStage(engine::SceneObject& vehicle, double now) {
    hands_.letGo();
    vehicle_.reset(&vehicle);
    ++stage_;
    vehicleNames_.push_back(vehicle.name());
    class_ = classOf(vehicle);
    helicopter_.reset();
    // Taken now so that the first aimFor() of the stage does not mistake the present target for
    // one that has just moved on.
    target_.reset(view_.target());
    recovery_.restart(now);
    const AutopilotRoute* route = view_.route();
    // A named empty list lets each branch below yield an existing vector, so points can refer to
    // it without a copy. The first vehicle gets waypoints, the second secondStage, and later ones
    // none.
    const std::vector<RouteWaypoint> none;
    const std::vector<RouteWaypoint>& points = !route        ? none
                                               : stage_ == 0 ? route->waypoints
                                               : stage_ == 1 ? route->secondStage
                                                             : none;
    // The route's speed is in km/h. cruiseSpeed() returns m/s, so without a route it is converted
    // back: both branches must give the same unit.
    route_.start(points, route ? route->cruiseSpeed : cruiseSpeed() / kKmhToMs,
                 vehicle.transform().position());
}

// In m/s. Without a route on the level, the speed a default-built AutopilotRoute carries is used,
// so 36 km/h there would mean 10 m/s here.
float Autopilot::cruiseSpeed() const {
    const AutopilotRoute* route = view_.route();
    return (route ? route->cruiseSpeed : AutopilotRoute{}.cruiseSpeed) * kKmhToMs;
}

// Prefers the route while it is being followed and falls through to the target once it is done.
// The target is compared with last frame's before it is stored, and this happens with or without a
// route, so movedOn is true only in the frame of the change.
Aim Autopilot::aimFor(engine::SceneObject& vehicle, double now) {
    engine::SceneObject* target = view_.target();
    const bool movedOn = target != target_.get();
    target_.reset(target);
    if (route_.following()) {
        Aim aim = route_.aim(vehicle.transform().position(), now, movedOn, atRest(vehicle));
        if (const AutopilotRoute* route = view_.route()) aim.altitude = route->altitude;
        // A line that ends where nothing happens (a ring missed, a zone beside the end) would
        // hold for ever: after a while the target itself is headed for.
        if (const double since = route_.atEndSince(); since >= 0.0 && now - since > kEndPatience) {
            if (trace_)
                *trace_ << "autopilot: the route ended and the target did not move on; heading for it\n";
            // done() is asked right after this, so giving up the route can already change the aim
            // in this same frame.
            route_.abandon();
        }
        if (!route_.done()) return aim;
    }
    return aimAtTarget(vehicle);
}

// Without a body no speed can be read, and the vehicle counts as at rest. The full velocity is
// measured, so sliding sideways or falling is not rest.
bool Autopilot::atRest(const engine::SceneObject& vehicle) const {
    const auto* body = vehicle.getComponent<engine::Rigidbody>();
    return !body || glm::length(body->velocity()) < kRestSpeed;
}

// The aim without a route: straight at the current target. Speed and corner speed are equal, which
// means no slowing for a corner. Gates and rings are driven through, while zones and landing pads
// are stopped at.
Aim Autopilot::aimAtTarget(engine::SceneObject& vehicle) const {
    Aim aim;
    aim.speed = aim.cornerSpeed = cruiseSpeed();
    if (const AutopilotRoute* route = view_.route()) aim.altitude = route->altitude;
    const engine::SceneObject* target = view_.target();
    // With nothing to head for, the vehicle's own position with stop set holds it where it is. The
    // distance is then 0, so recover() sees it as holding and not as stuck.
    if (!target) {
        aim.point = vehicle.transform().position();
        aim.stop = true;
        return aim;
    }
    const LevelView::Target kind = view_.targetKind();
    aim.point = target->transform().position();
    aim.stop = kind == LevelView::Target::Zone || kind == LevelView::Target::Landing;
    return aim;
}

// The tests run from the most particular to the general. Water here means the vehicle moved by the
// submarine controls; a vehicle whose definition is of the Water kind is a Ship. Whatever matches
// nothing is driven as Road.
Autopilot::VehicleClass Autopilot::classOf(engine::SceneObject& vehicle) const {
    if (vehicle.getComponent<HelicopterController>()) return VehicleClass::Helicopter;
    if (const LevelsArchitecture* level = view_.level(); level && shown(level->submarineControls.get())) {
        const auto* sub = level->submarineControls->getComponent<SubmarineController>();
        // Shown controls are not enough: they must move this very vehicle, as another one may be
        // driven in the same level.
        if (sub && sub->Movable.get() == &vehicle) return VehicleClass::Water;
    }
    const auto* controller = vehicle.getComponent<engine::VehicleController>();
    if (controller && controller->activeDefinition().kind == engine::VehicleKind::Water)
        return VehicleClass::Ship;
    return VehicleClass::Road;
}

// Prints at most once a game second, however many frames pass between. snprintf cuts a line with
// long names to the buffer's size.
void Autopilot::traceLine(engine::SceneObject& vehicle, const Aim& aim, double now) {
    if (!trace_ || now < nextTrace_) return;
    nextTrace_ = now + 1.0;
    const glm::vec3 at = vehicle.transform().position();
    const auto* body = vehicle.getComponent<engine::Rigidbody>();
    const engine::SceneObject* target = view_.target();
    char line[256];
    std::snprintf(
        line, sizeof line,
        "autopilot %7.2f %s at (%.1f, %.1f, %.1f) %.1f m/s aim (%.1f, %.1f)%s%s point %zu target %s\n",
        timeUsed(), vehicle.name().c_str(), static_cast<double>(at.x), static_cast<double>(at.y),
        static_cast<double>(at.z), body ? static_cast<double>(glm::length(body->velocity())) : 0.0,
        static_cast<double>(aim.point.x), static_cast<double>(aim.point.z), aim.reverse ? " reverse" : "",
        aim.stop ? " stop" : "", route_.following() ? route_.index() : 0,
        target ? target->path().c_str() : "-");
    *trace_ << line;
}

void Autopilot::drive(engine::SceneObject& vehicle, const Aim& aim, double now) {
    traceLine(vehicle, aim, now);
    // Only driveRoad() sets this, so it is cleared for each frame; a leftover true would make
    // recover() take a stuck vehicle for a waiting one.
    waitingForTraffic_ = false;
    switch (class_) {
        case VehicleClass::Road:
            driveRoad(vehicle, aim, now);
            break;
        case VehicleClass::Ship:
            driveShip(vehicle, aim, now);
            break;
        case VehicleClass::Water:
            driveWater(vehicle, aim, now);
            break;
        case VehicleClass::Helicopter:
            driveHelicopter(vehicle, aim);
            // Returns rather than breaks: the helicopter is not watched for being stuck, as it
            // spends time climbing and turning without coming nearer.
            return;
    }
    recover(vehicle, aim, now);
}

// Uses the on-screen stick when the vehicle has an enabled one, otherwise the pad axes. The axes
// are set to zero in the first case so the two do not steer together. The handbrake goes through
// the space key either way.
void Autopilot::giveDrive(engine::SceneObject& vehicle, const DriveInput& in) {
    const auto* user = vehicle.getComponent<engine::VehicleUserControl>();
    engine::Joystick* stick = user ? user->joystick.get() : nullptr;
    if (stick && stick->isActiveAndEnabled()) {
        // The on-screen stick has no dead zone: a finger on it steers finely.
        hands_.drive(0.0f, 0.0f);
        hands_.stick(*stick, {in.steer, in.forward});
    } else {
        hands_.drive(padValue(in.steer), padValue(in.forward));
    }
    hands_.key("space", in.handbrake);
}

// Backing off comes before the probes, so neither an edge nor traffic holds up the reversing.
// Otherwise an edge or traffic within reach goes to the driver as one "blocked" flag.
void Autopilot::driveRoad(engine::SceneObject& vehicle, const Aim& aim, double now) {
    const auto* controller = vehicle.getComponent<engine::VehicleController>();
    VehicleReading reading;
    reading.aim = localOf(vehicle, aim.point);
    reading.speed = controller ? controller->forwardSpeed() : 0.0f;
    if (recovery_.backingOff(now)) {
        // Straight back, away from whatever holds it.
        giveDrive(vehicle, DriveInput{0.0f, -1.0f, false});
        return;
    }
    // Stopping distance v²/2a plus the margin: at 10 m/s it is 100 / 5 + 4 = 24 m, at rest 4 m.
    // Squaring makes it the same when rolling backwards.
    const float reach = reading.speed * reading.speed / (2.0f * kProbeBraking) + kProbeMargin;
    const bool edge = edges_.edgeAt(vehicle, reach, aim.reverse);
    // atEdge_ still holds last frame's answer here, so the line is written once on coming to an
    // edge and not each frame spent at it.
    if (edge && trace_ && !atEdge_) *trace_ << "autopilot: the ground falls away ahead; stopping\n";
    atEdge_ = edge;
    // Waiting for traffic is holding still on purpose; an edge on the way is not.
    waitingForTraffic_ = !aim.reverse && traffic_.blocked(vehicle, reach);
    giveDrive(vehicle, road_.decide(reading, aim, edge || waitingForTraffic_));
}

// Like driveRoad(), but without the edge and traffic probes, so a ship is never marked as waiting
// for traffic.
void Autopilot::driveShip(engine::SceneObject& vehicle, const Aim& aim, double now) {
    if (recovery_.backingOff(now)) {
        giveDrive(vehicle, DriveInput{0.0f, -1.0f, false});
        return;
    }
    const auto* controller = vehicle.getComponent<engine::VehicleController>();
    VehicleReading reading;
    reading.aim = localOf(vehicle, aim.point);
    reading.speed = controller ? controller->forwardSpeed() : 0.0f;
    giveDrive(vehicle, ship_.decide(reading, aim));
}

// The stick belongs to the submarine controls, not to the vehicle as in giveDrive(). Without one
// no input is given, though recover() still runs afterwards.
void Autopilot::driveWater(engine::SceneObject& vehicle, const Aim& aim, double now) {
    const LevelsArchitecture* level = view_.level();
    auto* sub = level ? level->submarineControls->getComponent<SubmarineController>() : nullptr;
    engine::Joystick* stick = sub ? sub->Joystick.get() : nullptr;
    if (!stick) return;
    if (recovery_.backingOff(now)) {
        hands_.stick(*stick, {0.0f, -1.0f});
        return;
    }
    VehicleReading reading;
    reading.aim = localOf(vehicle, aim.point);
    hands_.stick(*stick, water_.decide(reading, aim));
}

// Reads position and motion in the vehicle's heading, lets the driver decide, then presses panel
// buttons and moves the stick. localOf() takes points, so the velocity is added to the position
// and comes back as a turned vector once the position is subtracted again.
void Autopilot::driveHelicopter(engine::SceneObject& vehicle, const Aim& aim) {
    const LevelsArchitecture* level = view_.level();
    engine::SceneObject* panelObject = level ? level->Drivecontrol.get() : nullptr;
    const auto* panel = panelObject ? panelObject->getComponent<ControlPanel>() : nullptr;
    const auto* body = vehicle.getComponent<engine::Rigidbody>();
    if (!panel || !body) return;
    const auto* heli = vehicle.getComponent<HelicopterController>();
    HelicopterDriver::Reading reading;
    reading.aim = localOf(vehicle, aim.point);
    reading.y = vehicle.transform().position().y;
    reading.padY = aim.point.y;
    // Without the component the reading keeps its own default ceiling.
    reading.ceiling = heli ? heli->maxHeight : reading.ceiling;
    // Its own heading's axes: x right, y up, z ahead.
    reading.velocity = localOf(vehicle, vehicle.transform().position() + body->velocity());
    reading.yawRate = body->angularVelocity().y;
    const HelicopterDriver::Panel wanted = helicopter_.decide(reading, aim);
    std::vector<engine::Button*> held;
    // A button is held only if it is wanted, found under the panel and shown. The list is built
    // anew each frame, so a button no longer wanted is simply not in it.
    auto add = [&](bool want, const char* path) {
        engine::SceneObject* o = want ? panelObject->find(path) : nullptr;
        if (engine::Button* b = shown(o) ? o->getComponent<engine::Button>() : nullptr) held.push_back(b);
    };
    add(wanted.up, "Lift/Up");
    add(wanted.down, "Lift/Down");
    add(wanted.turnLeft, "Lift/TurnLeft");
    add(wanted.turnRight, "Lift/TurnRight");
    hands_.hold(held);
    if (engine::Joystick* stick = panel->joystickValue.get())
        hands_.stick(*stick, {wanted.stickX, wanted.stickY});
}

void Autopilot::recover(engine::SceneObject& vehicle, const Aim& aim, double now) {
    const float distance = flatDistance(vehicle.transform().position(), aim.point);
    // Standing still is expected within 3 m of a stopping point, while the route holds, or behind
    // traffic. An edge is not among these, so a vehicle stopped at one can still be backed off.
    const bool holding = (aim.stop && distance < 3.0f) || route_.holding() || waitingForTraffic_;
    switch (recovery_.watch(aim.point, distance, holding, now)) {
        case Recovery::Action::None:
            break;
        // Nothing is pressed here: the drivers ask recovery_.backingOff() at the start of their
        // turn and reverse while it says so.
        case Recovery::Action::BackOff:
            if (trace_) *trace_ << "autopilot: no way made; backing off\n";
            break;
        case Recovery::Action::Reset:
            if (trace_) *trace_ << "autopilot: no way made; Reset\n";
            pressHud("/HUD/Reset");
            break;
        case Recovery::Action::Respawn:
            if (trace_) *trace_ << "autopilot: no way made; Respawn\n";
            pressHud("/HUD/Respawn");
            // Set after this frame's countdown in step(), so the next step lowers it to 1 and the
            // one after to 0, when the route is rejoined from the new position.
            rejoinFrames_ = 2;
            break;
    }
}

// A button that is missing or hidden is passed over without a click.
void Autopilot::pressHud(const char* path) {
    engine::SceneObject* button = session_.engine().findPath(path);
    if (shown(button)) hands_.click(*button);
}

}  // namespace autopilot
