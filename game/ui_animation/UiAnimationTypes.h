/*
 * Declares the registration call, with TypeRegistry only forward-declared.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void registerUiAnimationTypes(engine::TypeRegistry& registry);
