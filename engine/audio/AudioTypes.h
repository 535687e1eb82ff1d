#pragma once

namespace engine {

class TypeRegistry;

// Adds AudioSource and AudioListener.
void registerAudioTypes(TypeRegistry& registry);

}  // namespace engine
