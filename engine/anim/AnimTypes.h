#pragma once

namespace engine {

class TypeRegistry;

// Adds Animation and Animator.
void registerAnimTypes(TypeRegistry& registry);

}  // namespace engine
