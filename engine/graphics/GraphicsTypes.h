#pragma once

namespace engine {

class TypeRegistry;

// Adds MeshRenderer, Camera, Light, EnvironmentSettings and Precipitation.
void registerGraphicsTypes(TypeRegistry& registry);

}  // namespace engine
