/*
 * Each frame writes the fixed 270 degree tip with the current yaw, then adds one degree for the
 * next.
 */
#include "game/environment/rotatingyaxis.h"

namespace {
constexpr float kTipped = 270.0f;
constexpr float kDegreesPerFrame = 1.0f;
}  // namespace

void rotatingyaxis::describe(engine::TypeBuilder<rotatingyaxis>& t) {
    t.name("rotatingyaxis").field("x", &rotatingyaxis::x);
}

void rotatingyaxis::onFrame() {
    transform().setEulerAngles(glm::vec3(kTipped, x, 0.0f));
    x += kDegreesPerFrame;
}
