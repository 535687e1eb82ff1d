/*
 * Lets scene-data bindings show and hide objects: each operation ends in SceneObject::setActive,
 * on this component's own object or on the one passed as the binding's argument.
 */
#include "engine/ui/ActiveSetter.h"

#include "engine/core/MissingReference.h"
#include "engine/core/SceneObject.h"

#include <utility>

namespace engine {
namespace {

// An empty reference throws MissingReference here, before setActive is reached, so Activate and
// Deactivate then change nothing.
SceneObject& targetOf(const Ref<SceneObject>& target) {
    if (SceneObject* o = target.get()) return *o;
    throw MissingReference("ActiveSetter: the binding names no object");
}

}  // namespace

void ActiveSetter::describe(TypeBuilder<ActiveSetter>& t) {
    t.name("ActiveSetter")
        .op("SetActive", &ActiveSetter::SetActive)
        .op("Activate", &ActiveSetter::Activate)
        .op("Deactivate", &ActiveSetter::Deactivate);
}

void ActiveSetter::SetActive(bool active) {
    object().setActive(active);
}

void ActiveSetter::Activate(const Ref<SceneObject>& target) {
    targetOf(target).setActive(true);
}

void ActiveSetter::Deactivate(const Ref<SceneObject>& target) {
    targetOf(target).setActive(false);
}

}  // namespace engine
