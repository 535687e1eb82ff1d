#pragma once

namespace engine {
class TypeRegistry;
}

// Adds the decorative motion components, the guide arrows, weather and the day-night cycle.
void registerEnvironmentTypes(engine::TypeRegistry& registry);
