/*
 * Declares the single entry point for registering the menu components.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void registerMenusTypes(engine::TypeRegistry& registry);
