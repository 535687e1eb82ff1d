/*
 * Adds the graphics component types to a registry in one call. Call it once per registry: add()
 * throws std::invalid_argument when a name is already taken, so a second call fails.
 */
#include "engine/graphics/GraphicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/EnvironmentSettings.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Precipitation.h"
#include "engine/graphics/Wake.h"

namespace engine {

void registerGraphicsTypes(TypeRegistry& registry) {
    registry.add<MeshRenderer>();
    registry.add<Camera>();
    registry.add<Light>();
    registry.add<EnvironmentSettings>();
    registry.add<Precipitation>();
    registry.add<Wake>();
}

}  // namespace engine
