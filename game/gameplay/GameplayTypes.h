#pragma once

namespace engine {
class TypeRegistry;
}

// The gameplay controller, for scene files and the runner.
void registerGameplayTypes(engine::TypeRegistry& registry);
