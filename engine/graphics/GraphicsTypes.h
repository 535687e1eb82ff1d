#pragma once

namespace engine {

class TypeRegistry;

// Adds MeshRenderer, Camera, Light, EnvironmentSettings, Precipitation and Wake.
void registerGraphicsTypes(TypeRegistry& registry);

}  // namespace engine
