#include "game/gameplay/OutcomeView.h"

#include "engine/camera/FollowCamera.h"
#include "engine/camera/VehicleCamera.h"
#include "engine/camera/VehicleFraming.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/state/GameplayControl.h"

namespace {

// Turns from the follow camera's heading, tried in turn: the front, then either side.
constexpr float kOtherSides[] = {180.0f, 90.0f, -90.0f};

constexpr float kReachSlack = 0.3f;  // metres short of a point a sight line may stop

}  // namespace

void OutcomeView::describe(engine::TypeBuilder<OutcomeView>& t) {
    t.name("OutcomeView");
}

void OutcomeView::onAfterFrame() {
    if (held_) return;
    const GameplayControl* control = GameplayControl::current.get();
    if (!control || !control->levelEnded()) return;
    held_ = true;
    auto& follow = require<engine::VehicleCamera>();
    if (const engine::SceneObject* vehicle = follow.target.get()) frameOutcome(follow, *vehicle);
}

void OutcomeView::frameOutcome(engine::VehicleCamera& follow, const engine::SceneObject& vehicle) {
    if (sees(transform().position(), vehicle)) return;
    const float fieldOfView = engine::VehicleFraming::fieldOfViewOf(object());
    auto& world = engine::PhysicsWorld::of(object().scene());
    for (const float turn : kOtherSides) {
        engine::FollowView view =
            engine::VehicleFraming::frame(vehicle, follow.distance, follow.height, fieldOfView);
        view.heading += turn;
        view = engine::VehicleFraming::clearOfColliders(view, world);
        if (!sees(engine::VehicleFraming::cameraPosition(view), vehicle)) continue;
        follow.setEnabled(false);
        engine::FollowCamera{follow.distance, follow.height, 0.0f, 0.0f}.follow(transform(), view, 0.0f);
        return;
    }
}

// Sight lines from the lens to the middle and the eight corners of the vehicle's box meet nothing
// solid but the vehicle itself (short of the point, so a corner on the ground counts as seen).
bool OutcomeView::sees(const glm::vec3& lens, const engine::SceneObject& vehicle) const {
    glm::vec3 min, max;
    if (!engine::VehicleFraming::bounds(vehicle, min, max)) return true;
    auto& world = engine::PhysicsWorld::of(object().scene());
    const auto reaches = [&](const glm::vec3& point) {
        const float distance = glm::length(point - lens);
        if (distance <= kReachSlack) return true;
        const auto hit = world.raycast(lens, (point - lens) / distance, distance - kReachSlack);
        return !hit || engine::VehicleFraming::isPartOf(hit->collider->object(), vehicle);
    };
    if (!reaches((min + max) * 0.5f)) return false;
    for (int corner = 0; corner < 8; ++corner)
        if (!reaches({corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z}))
            return false;
    return true;
}
