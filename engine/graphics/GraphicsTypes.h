#pragma once

namespace engine {

class TypeRegistry;

// Adds MeshRenderer, Camera, Light and EnvironmentSettings.
void registerGraphicsTypes(TypeRegistry& registry);

}  // namespace engine
