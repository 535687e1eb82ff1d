/*
 * Spins a rotor by adding up an angle and writing it over one of the starting Euler angles each
 * frame.
 */
#include "game/vehicles/HeliRotorController.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

void HeliRotorController::describe(engine::TypeBuilder<HeliRotorController>& t) {
    static const engine::EnumInfo axes{{{"X", 0}, {"Y", 1}, {"Z", 2}}};
    t.name("HeliRotorController")
        .field("RotateAxis", &HeliRotorController::RotateAxis, &axes)
        .field("RotarSpeed", &HeliRotorController::RotarSpeed)
        .field("rotateDegree", &HeliRotorController::rotateDegree)
        .field("OriginalRotate", &HeliRotorController::OriginalRotate);
}

void HeliRotorController::onStart() {
    OriginalRotate = transform().localEulerAngles();
}

void HeliRotorController::onFrame() {
    // Clamped here because HelicopterController writes RotarSpeed directly, without a limit.
    RotarSpeed = std::clamp(RotarSpeed, 0.0f, kMaxSpeed);
    // Wraps to keep the angle small: 350 degrees plus 60 becomes 50.
    rotateDegree = std::fmod(rotateDegree + RotarSpeed * time().deltaTime(), 360.0f);
    glm::vec3 angles = OriginalRotate;
    angles[static_cast<glm::length_t>(RotateAxis)] = rotateDegree;
    transform().setLocalEulerAngles(angles);
}
