#pragma once

namespace engine {
class TypeRegistry;
}

// Adds the on-screen radar.
void registerRadarTypes(engine::TypeRegistry& registry);
