/*
 * Registers the animation components; another component type needs its own add call here.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void registerAnimTypes(TypeRegistry& registry) {
    registry.add<Animation>();
    registry.add<Animator>();
}

}  // namespace engine
