#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/MissingReference.h"
#include "engine/tween/TweenSystem.h"

// The tween library as the presets reach it; a session without one ends the reaction like any
// missing reference.
namespace ui_animation {

inline engine::TweenSystem& tweens(const engine::Component& c) {
    if (auto* t = c.engine().service<engine::TweenSystem>()) return *t;
    throw engine::MissingReference("no tween system in this session");
}

inline int loopsOf(bool endless, int once) {
    return endless ? -1 : once;
}

}  // namespace ui_animation
