#pragma once

namespace engine {
class TypeRegistry;
}

// Every component type of the game, for scene files and the runner.
void registerGameTypes(engine::TypeRegistry& registry);
