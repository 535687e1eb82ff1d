/*
 * Turns the object half a degree per second of game time, so a full turn takes 720 seconds.
 */
#include "game/environment/skyrotatingscript.h"

#include "engine/core/Engine.h"

namespace {
constexpr float kDegreesPerSecond = 0.5f;
}

void skyrotatingscript::describe(engine::TypeBuilder<skyrotatingscript>& t) {
    t.name("skyrotatingscript");
}

void skyrotatingscript::onFrame() {
    transform().rotate(glm::vec3(0.0f, 0.0f, time().deltaTime() * kDegreesPerSecond));
}
