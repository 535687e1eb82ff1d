#pragma once

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

class AutopilotRoute;
class Gameplay_Script_Handler;
class LevelsArchitecture;

namespace autopilot {

// What the autopilot reads of the gameplay scene: the level being played, the vehicle driven, the
// target the level asks for now (a gate, a ring, a zone, a landing pad), the dialogs and the outcome.
// It reads only; the hands change things.
class LevelView {
public:
    enum class Target { None, Gate, Ring, Zone, Landing };

    explicit LevelView(engine::Engine& engine) : engine_(engine) {}

    Gameplay_Script_Handler* controller() const;
    // The level object of the mode that is shown, with its LevelsArchitecture.
    LevelsArchitecture* level() const;
    engine::SceneObject* vehicle() const;
    const AutopilotRoute* route() const;
    std::int32_t levelNumber() const;

    // The first gate or ring still to pass, else the first zone shown; nullptr when none is up.
    engine::SceneObject* target() const { return targetOf(nullptr); }
    Target targetKind() const;

    // The OK of the objective dialog while it is up.
    engine::SceneObject* objectiveOk() const;
    bool ended() const;
    bool completed() const;
    bool failed() const { return ended() && !completed(); }
    float countdown() const;       // seconds left on the level's clock
    float countdownStart() const;  // the level's own countdown

private:
    struct Candidate {
        engine::Ref<engine::SceneObject> object;
        Target kind;
    };

    static Target kindOf(const engine::SceneObject& o);
    void gatherTargets(engine::SceneObject& level) const;
    engine::SceneObject* targetOf(Target* kind) const;

    engine::Engine& engine_;
    // The level's gates, rings and zones in hierarchy order, gathered once a level.
    mutable std::vector<Candidate> targets_;
    mutable engine::Ref<engine::SceneObject> targetsOf_;
};

// A world point as the vehicle sees it: x to its right, y up, z ahead, in metres.
glm::vec3 localOf(const engine::SceneObject& vehicle, const glm::vec3& world);

}  // namespace autopilot
