#pragma once

namespace engine {
class TypeRegistry;
}

// Adds the decorative motion components and the guide arrows.
void registerEnvironmentTypes(engine::TypeRegistry& registry);
