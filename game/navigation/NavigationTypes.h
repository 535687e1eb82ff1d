#pragma once

namespace engine {
class TypeRegistry;
}

// Adds the countdown.
void registerNavigationTypes(engine::TypeRegistry& registry);
