#pragma once

namespace engine {
class TypeRegistry;
}

// The level component and the mission zones.
void registerLevelsTypes(engine::TypeRegistry& registry);
