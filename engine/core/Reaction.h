#pragma once

#include <exception>
#include <string_view>

namespace engine {

class Component;

// Writes the one log line of a reaction that ended by an error: object, component, moment, why.
void reportFailedReaction(const Component& component, std::string_view moment,
                          const std::exception_ptr& error) noexcept;

// Runs one reaction of game code (a hook, a trigger or contact report, a delayed call, a binding).
// An error inside it (MissingReference above all) ends that reaction only, with the log line; the
// caller goes on. False when it ended so.
template <typename F>
bool runReaction(const Component& component, std::string_view moment, F&& reaction) noexcept;

class Engine;
void reportFailedReaction(Engine& engine, std::string_view who, const std::exception_ptr& error) noexcept;

// The same for game code no component owns (a tween's callback, a listener added from C++): the
// line names what ran instead.
template <typename F>
bool runReaction(Engine& engine, std::string_view who, F&& reaction) noexcept;

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

template <typename F>
bool engine::runReaction(const Component& component, std::string_view moment, F&& reaction) noexcept {
    // Counted, so a scene load asked for from here knows game code stands on the scene.
    Engine::GameCodeScope running(component.engine());
    try {
        reaction();
        return true;
    } catch (...) {
        reportFailedReaction(component, moment, std::current_exception());
        return false;
    }
}

template <typename F>
bool engine::runReaction(Engine& engine, std::string_view who, F&& reaction) noexcept {
    Engine::GameCodeScope running(engine);
    try {
        reaction();
        return true;
    } catch (...) {
        reportFailedReaction(engine, who, std::current_exception());
        return false;
    }
}
