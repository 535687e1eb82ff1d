#pragma once

namespace engine {
class TypeRegistry;
}

// Adds the traffic vehicles and the wheel spin.
void registerTrafficTypes(engine::TypeRegistry& registry);
