/*
 * Runs a component's lifecycle hooks and forwards its requests to the object, scene and engine it
 * belongs to. enabled_ is the component's own switch; runnable_ also needs it alive and its object
 * active in the hierarchy, and refreshRunnable recomputes it from those. created_ and activated_
 * let onCreate run once and keep onActivate and onDeactivate in pairs. The accessors read object_
 * unchecked, so the component must be attached to an object first.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Reaction.h"
#include "engine/core/Scene.h"

#include <string>

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return object_->scene();
}
Engine& Component::engine() const {
    return object_->engine();
}
Log& Component::log() const {
    return engine().log();
}
Time& Component::time() const {
    return engine().time();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!alive()) return;
    // Updated before either hook runs, so isActiveAndEnabled() already gives the new answer inside
    // onActivate and onDeactivate.
    refreshRunnable();
    if (on) {
        if (object_->activeInHierarchy() && created_) deliverActivate();
    } else {
        deliverDeactivate();
    }
}

void Component::destroy() {
    if (!alive()) return;
    engine().sequences().stopAll(*this);
    markDestroyed();
    runnable_ = false;
    object_->hasDestroyedComponents_ = true;
    scene().destroyRequested(*this);
}

void Component::refreshRunnable() {
    runnable_ = enabled_ && alive() && object_->activeInHierarchy();
    if (runnable_ && !started_) object_->scene().startMayBeDue();
}

void Component::deliverCreate() {
    if (created_) return;
    created_ = true;
    runReaction(*this, "onCreate", [this] { onCreate(); });
}

void Component::deliverActivate() {
    if (activated_ || !enabled_ || !created_) return;
    // Set before the hook: if onActivate calls setEnabled(false), deliverDeactivate finds the flag
    // and onDeactivate still runs.
    activated_ = true;
    runReaction(*this, "onActivate", [this] { onActivate(); });
}

void Component::deliverDeactivate() {
    if (!activated_) return;
    activated_ = false;
    runReaction(*this, "onDeactivate", [this] { onDeactivate(); });
}

SequenceId Component::startSequence(Task task) {
    // Only the object has to be active; a disabled component can still start a sequence.
    if (!alive() || !object_->activeInHierarchy()) {
        log().warn("sequence not started: '{}' is inactive", object_->path());
        return 0;
    }
    return engine().sequences().start(*this, std::move(task));
}

void Component::stopSequence(SequenceId id) {
    engine().sequences().stop(id);
}

void Component::stopAllSequences() {
    engine().sequences().stopAll(*this);
}

void Component::invoke(std::string_view operation, float delaySeconds, OpArg arg) {
    if (!alive()) return;
    // schedule raises a negative delay to 0 and holds the call for a later frame: -1 given in
    // frame 10 runs in frame 11 at the earliest.
    engine().delayedCalls().schedule(*this, std::string(operation), delaySeconds, std::move(arg));
}

void Component::cancelInvoke(std::string_view operation) {
    engine().delayedCalls().cancel(*this, operation);
}

bool Component::isInvoking(std::string_view operation) const {
    return engine().delayedCalls().pending(*this, operation);
}

// The result says whether the name was found, so an operation that ends in an error still gives
// true.
bool Component::callOperation(std::string_view operation, const OpArg& arg, std::string_view via) {
    const OperationInfo* op = type_->findOperation(operation);
    if (!op) {
        log().warn("no operation '{}' on {} at '{}'", operation, type_->name, object_->path());
        return false;
    }
    const std::string moment = std::string(via) + " '" + std::string(operation) + "'";
    runReaction(*this, moment, [&] { op->invoke(*this, arg); });
    return true;
}

}  // namespace engine
