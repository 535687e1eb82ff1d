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

// Walks the level's objects in hierarchy order, shown ones only.
template <typename F>
void forEachShown(engine::SceneObject& o, F&& visit) {
    if (!shown(&o)) return;
    visit(o);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (engine::SceneObject* c = o.child(i)) forEachShown(*c, visit);
}

}  // namespace

Gameplay_Script_Handler* LevelView::controller() const {
    Gameplay_Script_Handler* c = Gameplay_Script_Handler::instance.get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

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

std::int32_t LevelView::levelNumber() const {
    const LevelsArchitecture* l = level();
    return l ? l->object().siblingIndex() : 0;
}

engine::SceneObject* LevelView::vehicle() const {
    const LevelsArchitecture* l = level();
    if (!l) return nullptr;
    const auto n = static_cast<std::size_t>(GameConstants::vehicleNo);
    if (n >= l->vehicle.size()) return nullptr;
    engine::SceneObject* v = l->vehicle[n].get();
    return shown(v) ? v : nullptr;
}

const AutopilotRoute* LevelView::route() const {
    const LevelsArchitecture* l = level();
    return l ? l->object().getComponent<AutopilotRoute>() : nullptr;
}

engine::SceneObject* LevelView::targetOf(Target* kind) const {
    LevelsArchitecture* l = level();
    if (!l) return nullptr;
    engine::SceneObject* pass = nullptr;
    engine::SceneObject* stop = nullptr;
    Target passKind = Target::None, stopKind = Target::None;
    forEachShown(l->object(), [&](engine::SceneObject& o) {
        if (!pass) {
            if (o.getComponent<Checkpoint>()) {
                pass = &o;
                passKind = Target::Gate;
            } else if (o.getComponent<CheckpointCollection>() || o.getComponent<RingCollisionEnabler>()) {
                pass = &o;
                passKind = Target::Ring;
            }
        }
        if (!stop) {
            if (o.getComponent<Parking>()) {
                stop = &o;
                stopKind = Target::Zone;
            } else if (o.getComponent<CutSceneTriger>()) {
                stop = &o;
                stopKind = Target::Landing;
            }
        }
    });
    if (kind) *kind = pass ? passKind : stopKind;
    return pass ? pass : stop;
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

bool LevelView::completed() const {
    const Gameplay_Script_Handler* c = controller();
    return c && c->levelEnded() && c->level_complete && c->level_complete->activeSelf();
}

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
    const float heading = std::atan2(forward.x, forward.z);
    const glm::vec3 d = world - t.position();
    const float c = std::cos(heading), s = std::sin(heading);
    return {d.x * c - d.z * s, d.y, d.x * s + d.z * c};
}

}  // namespace autopilot
