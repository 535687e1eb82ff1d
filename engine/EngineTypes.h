#pragma once

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace runner {

// Every component type of the platform, and the runner's own probe, for scene files and scripts.
void registerEngineTypes(engine::TypeRegistry& registry);

// The presentation systems every session has: tweens, the UI screen and the GUI pass.
void installPresentation(engine::Engine& engine);

}  // namespace runner
