#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/MissingReference.h"
#include "engine/core/SceneObject.h"
#include "engine/services/DeviceServices.h"
#include "engine/store/PersistentStore.h"

// The session's services as the front-end screens reach them; a session without one ends the
// reaction like any missing reference.
namespace services {

inline engine::PersistentStore& store(const engine::Component& c) {
    if (auto* s = c.engine().service<engine::PersistentStore>()) return *s;
    throw engine::MissingReference("no persistent store in this session");
}

inline engine::DeviceServices& device(const engine::Component& c) {
    if (auto* d = c.engine().service<engine::DeviceServices>()) return *d;
    throw engine::MissingReference("no device services in this session");
}

// Child i of an object; outside its children, the reaction ends like at() does.
inline engine::SceneObject& childAt(const engine::SceneObject& parent, std::size_t index) {
    if (engine::SceneObject* child = parent.child(index)) return *child;
    throw engine::MissingReference::badIndex(static_cast<long long>(index), parent.childCount());
}

}  // namespace services
