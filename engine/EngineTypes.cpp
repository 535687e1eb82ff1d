/*
 * Gathers the subsystems' type registration into one call and puts the presentation systems on an
 * engine. The two functions share no state: one fills a type registry, the other changes a single
 * engine instance.
 */
#include "engine/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/GuiPass.h"
#include "engine/ui/ScreenModel.h"
#include "engine/ui/UiTypes.h"
#include "engine/vehicle/VehicleTypes.h"

namespace engine {

void registerEngineTypes(engine::TypeRegistry& registry) {
    engine::registerGraphicsTypes(registry);
    engine::registerAudioTypes(registry);
    engine::registerAnimTypes(registry);
    engine::registerInputTypes(registry);
    engine::registerUiTypes(registry);
    engine::registerPhysicsTypes(registry);
    engine::registerVehicleTypes(registry);
}

void installPresentation(engine::Engine& engine) {
    // The screen model is made here and handed over as a shared pointer; the other two systems
    // install themselves through their own static functions.
    engine.provide(std::make_shared<engine::ScreenModel>());
    engine::TweenSystem::install(engine);
    engine::GuiPass::install(engine);
}

}  // namespace engine
