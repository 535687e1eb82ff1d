#pragma once

namespace engine {
class TypeRegistry;
}

// Adds the failure triggers and the scripted scene triggers.
void registerHazardsTypes(engine::TypeRegistry& registry);
