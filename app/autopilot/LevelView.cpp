/*
 * Answers the autopilot's questions about the running level by looking them up in the scene at
 * each call. Nearly everything goes through controller() and then level(), so when either is
 * missing the answers fall back to null, zero or false. The exception to the fresh lookups is the
 * list of possible targets, which is gathered once for each level object and then only filtered by
 * what is shown.
 */
#include "app/autopilot/LevelView.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/autopilot/AutopilotRoute.h"
#include "game/gameplay/Gameplay_Script_Handler.h"
#include "game/hazards/CutSceneTriger.h"
#include "game/levels/Checkpoint.h"
#include "game/levels/CheckpointCollection.h"
#include "game/levels/LevelsArchitecture.h"
#include "game/levels/Parking.h"
#include "game/levels/RingCollisionEnabler.h"
#include "game/navigation/TimeScript.h"
#include "game/state/GameConstants.h"

#include <cmath>

namespace autopilot {

namespace {

bool shown(const engine::SceneObject* o) {
    return o && o->alive() && o->activeInHierarchy();
}

}  // namespace

// A disabled controller counts as none, which is what makes the autopilot idle outside a level.
Gameplay_Script_Handler* LevelView::controller() const {
    Gameplay_Script_Handler* c = Gameplay_Script_Handler::instance.get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

// The first shown entry that carries the component wins; shown entries without it are passed over.
LevelsArchitecture* LevelView::level() const {
    const Gameplay_Script_Handler* c = controller();
    if (!c) return nullptr;
    for (const auto& ref : c->totalLevels) {
        engine::SceneObject* o = ref.get();
        if (!shown(o)) continue;
        if (auto* level = o->getComponent<LevelsArchitecture>()) return level;
    }
    return nullptr;
}

// The level's place among its siblings, counted from 0. It is also 0 when no level is shown, so
// check level() where the difference matters.
std::int32_t LevelView::levelNumber() const {
    const LevelsArchitecture* l = level();
    return l ? l->object().siblingIndex() : 0;
}

engine::SceneObject* LevelView::vehicle() const {
    const LevelsArchitecture* l = level();
    if (!l) return nullptr;
    // A negative number becomes a huge one in this cast, so the single range check below turns
    // away both ends.
    const auto n = static_cast<std::size_t>(GameConstants::vehicleNo);
    if (n >= l->vehicle.size()) return nullptr;
    engine::SceneObject* v = l->vehicle[n].get();
    return shown(v) ? v : nullptr;
}

const AutopilotRoute* LevelView::route() const {
    const LevelsArchitecture* l = level();
    return l ? l->object().getComponent<AutopilotRoute>() : nullptr;
}

// What kind of target an object is, by its component; None for any other object.
LevelView::Target LevelView::kindOf(const engine::SceneObject& o) {
    // The order decides for an object with several of these components: a Checkpoint that also has
    // Parking is a Gate.
    if (o.getComponent<Checkpoint>()) return Target::Gate;
    if (o.getComponent<CheckpointCollection>() || o.getComponent<RingCollisionEnabler>()) return Target::Ring;
    if (o.getComponent<Parking>()) return Target::Zone;
    if (o.getComponent<CutSceneTriger>()) return Target::Landing;
    return Target::None;
}

void LevelView::gatherTargets(engine::SceneObject& level) const {
    // Shown or not: gates, rings and zones come up as the level goes on.
    targets_.clear();
    targetsOf_.reset(&level);
    // A lambda cannot name itself, so it is handed in as self; the spelled-out return type is
    // needed for that recursion to compile. Parents are listed before their children, which gives
    // hierarchy order.
    auto visit = [this](auto& self, engine::SceneObject& o) -> void {
        if (const Target kind = kindOf(o); kind != Target::None)
            targets_.push_back({engine::Ref<engine::SceneObject>(&o), kind});
        for (std::size_t i = 0; i < o.childCount(); ++i)
            if (engine::SceneObject* c = o.child(i)) self(self, *c);
    };
    visit(visit, level);
}

// A shown gate or ring goes before any zone or landing, wherever they stand in the list: with a
// zone, a ring and a gate all shown in that order, the ring is chosen. Once it is hidden, the gate
// is next, and the zone last.
engine::SceneObject* LevelView::targetOf(Target* kind) const {
    LevelsArchitecture* l = level();
    if (!l) return nullptr;
    // Gathered again only when the level object changes, so an object added to the level later is
    // not picked up.
    if (targetsOf_.get() != &l->object()) gatherTargets(l->object());
    const Candidate* pass = nullptr;
    const Candidate* stop = nullptr;
    for (const Candidate& c : targets_) {
        if (!shown(c.object.get())) continue;
        const bool passing = c.kind == Target::Gate || c.kind == Target::Ring;
        if (passing && !pass) pass = &c;
        if (!passing && !stop) stop = &c;
    }
    const Candidate* found = pass ? pass : stop;
    if (kind) *kind = found ? found->kind : Target::None;
    return found ? found->object.get() : nullptr;
}

LevelView::Target LevelView::targetKind() const {
    Target kind = Target::None;
    targetOf(&kind);
    return kind;
}

engine::SceneObject* LevelView::objectiveOk() const {
    const Gameplay_Script_Handler* c = controller();
    if (!c || !shown(c->objective_dailoug.get())) return nullptr;
    engine::SceneObject* ok = c->objective_dailoug->find("Body/Ok");
    return shown(ok) ? ok : nullptr;
}

bool LevelView::ended() const {
    const Gameplay_Script_Handler* c = controller();
    return c && c->levelEnded();
}

// Tests the panel's own active flag, not its parents', and only once the level has ended. An ended
// level without it counts as failed().
bool LevelView::completed() const {
    const Gameplay_Script_Handler* c = controller();
    return c && c->levelEnded() && c->level_complete && c->level_complete->activeSelf();
}

// Gives 0 without a clock too, so 0 alone does not prove that the time ran out.
float LevelView::countdown() const {
    const Gameplay_Script_Handler* c = controller();
    const auto* clock = c ? c->getComponent<TimeScript>() : nullptr;
    return clock ? clock->TimerVal : 0.0f;
}

float LevelView::countdownStart() const {
    const LevelsArchitecture* l = level();
    return l ? l->timerval : 0.0f;
}

glm::vec3 localOf(const engine::SceneObject& vehicle, const glm::vec3& world) {
    // Only the heading counts: a vehicle pitching or rolling still sees the point where it is.
    const engine::Transform& t = vehicle.transform();
    const glm::vec3 forward = t.forward();
    // The angle from +z towards +x. Dropping forward.y here is what takes pitch out of the result.
    const float heading = std::atan2(forward.x, forward.z);
    const glm::vec3 d = world - t.position();
    const float c = std::cos(heading), s = std::sin(heading);
    // Turns the offset by the heading. Facing +x, c is 0 and s is 1: a point 10 m along +x gives z
    // = 10, straight ahead, and one 5 m along -z gives x = 5, to the right. Height stays the plain
    // difference.
    return {d.x * c - d.z * s, d.y, d.x * s + d.z * c};
}

}  // namespace autopilot
