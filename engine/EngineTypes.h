#pragma once

namespace engine {

class Engine;
class TypeRegistry;

// Every component type of the platform, for scene files and scripts: each subsystem's list.
void registerEngineTypes(TypeRegistry& registry);

// The presentation systems every session has: tweens, the UI screen and the GUI pass.
void installPresentation(Engine& engine);

}  // namespace engine
