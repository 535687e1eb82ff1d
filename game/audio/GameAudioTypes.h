#pragma once

namespace engine {
class TypeRegistry;
}

// Adds the gameplay and menu sound managers and the menu's slider binder.
void registerGameAudioTypes(engine::TypeRegistry& registry);
