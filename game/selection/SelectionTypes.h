/*
 * Declares the call that registers the selection screens' component types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void registerSelectionTypes(engine::TypeRegistry& registry);
