#pragma once

namespace engine {

class TypeRegistry;

// Rigidbody and the colliders, by the names scene files use.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
