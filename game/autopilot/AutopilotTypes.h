#pragma once

namespace engine {
class TypeRegistry;
}

// Adds the data the autopilot reads from a level.
void registerAutopilotTypes(engine::TypeRegistry& registry);
