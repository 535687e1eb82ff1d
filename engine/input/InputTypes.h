#pragma once

namespace engine {

class TypeRegistry;

// Adds Joystick.
void registerInputTypes(TypeRegistry& registry);

}  // namespace engine
