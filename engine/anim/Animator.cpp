/*
 * Runs a state machine driven by boolean parameters: each frame it takes at most one transition,
 * moves the state's time on and poses the object with that state's clip at full weight. Parameters
 * and the starting state come from the controller, loaded once by resetFromController, which the
 * entry points call first.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/PoseBlender.h"
#include "engine/core/Engine.h"

namespace engine {

void Animator::describe(TypeBuilder<Animator>& t) {
    t.name("Animator").field("controller", &Animator::controller_);
}

void Animator::setController(AnimatorControllerRef controller) {
    controller_ = std::move(controller);
    // Without clearing the flag, the reset would return early and keep the old controller's
    // parameters and state.
    initialised_ = false;
    resetFromController();
}

void Animator::resetFromController() {
    if (initialised_) return;
    initialised_ = true;
    parameters_.clear();
    state_.clear();
    stateTime_ = 0.0f;
    if (!controller_) return;
    for (const auto& [name, value] : controller_->parameters) parameters_[name] = value;
    const std::string first = controller_->defaultState.empty() && !controller_->states.empty()
                                  ? controller_->states.front().name
                                  : controller_->defaultState;
    enter(first);
}

void Animator::setBool(std::string_view name, bool value) {
    // Loads the defaults first; otherwise a value set before activation would be overwritten by
    // the later reset.
    resetFromController();
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        log().warn("Parameter '{}' does not exist ({})", name, object().path());
        return;
    }
    it->second = value;
}

bool Animator::getBool(std::string_view name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

void Animator::enter(const std::string& stateName) {
    state_ = stateName;
    stateTime_ = 0.0f;
}

void Animator::followTransitions() {
    if (!controller_) return;
    for (const AnimatorTransition& t : controller_->transitions) {
        const bool fromHere = t.from.empty() || t.from == "any" || t.from == state_;
        // Skipping the current state stops a transition from any state restarting its target every
        // frame while its parameter holds.
        if (!fromHere || t.to == state_) continue;
        if (getBool(t.parameter) == t.value) {
            enter(t.to);
            // The first match in list order wins, and a chain of transitions takes one frame per
            // step.
            return;
        }
    }
}

void Animator::onActivate() {
    resetFromController();
}

void Animator::onFrame() {
    resetFromController();
    followTransitions();
    if (!controller_) return;
    stateTime_ += engine().time().deltaTime();
    const AnimatorState* s = controller_->state(state_);
    if (s && s->clip) PoseBlender::apply(object(), {{s->clip.get(), stateTime_, 1.0f}});
}

}  // namespace engine
