/*
 * Places a follow camera so that a vehicle and its trailers fit the view, then moves it clear of
 * obstacles. A walk along the train gives world bounds, the bounds give a pivot and a ball radius,
 * and the radius with the field of view sets how far off the camera sits. forRig runs the whole
 * path, framing first, because the ray test needs the pivot and radius that framing finds.
 */
#include "engine/camera/VehicleFraming.h"

#include "engine/camera/FramingBounds.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int kMaxTowed = 4;  // a road train of more would be a content error, not a loop forever
constexpr float kClearance = 0.5f;

// Grows min and max in place. An inactive object ends its branch here, children included, and
// triggers are passed over so that a wide sensor volume does not push the camera back.
void addColliders(const SceneObject& object, glm::vec3& min, glm::vec3& max, bool& any) {
    if (!object.activeInHierarchy()) return;
    object.forEachComponent<const Collider>([&](const Collider& collider) {
        if (collider.isTrigger || !collider.enabled()) return;
        glm::vec3 lo, hi;
        collider.worldBounds(lo, hi);
        min = glm::min(min, lo);
        max = glm::max(max, hi);
        any = true;
    });
    object.forEachComponent<const FramingBounds>([&](const FramingBounds& box) {
        if (!box.enabled()) return;
        box.addTo(min, max);
        any = true;
    });
    for (std::size_t i = 0; i < object.childCount(); ++i) addColliders(*object.child(i), min, max, any);
}

// The vehicle and what it tows, in turn, until fn returns true or the train ends.
template <typename Fn>
bool anyUnit(const SceneObject& vehicle, Fn&& fn) {
    const SceneObject* unit = &vehicle;
    // The count stops a chain whose trailers loop among themselves, which the test against the
    // first vehicle below would miss. The vehicle is unit 0, so at most five units are visited.
    for (int towed = 0; unit && towed <= kMaxTowed; ++towed) {
        if (fn(*unit)) return true;
        const auto* controller = unit->getComponent<VehicleController>();
        const SceneObject* next = controller ? controller->trailer.get() : nullptr;
        unit = next == &vehicle ? nullptr : next;
    }
    return false;
}

float headingOf(const SceneObject& vehicle) {
    return vehicle.transform().eulerAngles().y;
}

}  // namespace

bool VehicleFraming::bounds(const SceneObject& vehicle, glm::vec3& min, glm::vec3& max) {
    // Inverted limits let the first box replace both corners. With no box they stay inverted, so
    // callers must test the result before using them.
    min = glm::vec3(std::numeric_limits<float>::max());
    max = glm::vec3(std::numeric_limits<float>::lowest());
    bool any = false;
    anyUnit(vehicle, [&](const SceneObject& unit) {
        addColliders(unit, min, max, any);
        return false;
    });
    return any;
}

bool VehicleFraming::isPartOf(const SceneObject& object, const SceneObject& vehicle) {
    return anyUnit(vehicle, [&](const SceneObject& unit) {
        for (const SceneObject* o = &object; o; o = o->parent())
            if (o == &unit) return true;
        return false;
    });
}

float VehicleFraming::fieldOfViewOf(const SceneObject& rig) {
    const auto* camera = rig.getComponentInChildren<Camera>(true);
    return camera ? camera->fieldOfView : 60.0f;
}

FollowView VehicleFraming::frame(const SceneObject& vehicle, float distance, float height,
                                 float fieldOfView) {
    FollowView view{vehicle.transform().position(), headingOf(vehicle), distance, height};
    glm::vec3 min, max;
    if (!bounds(vehicle, min, max)) return view;
    view.pivot = (min + max) * 0.5f;
    const float radius = glm::length(max - min) * 0.5f;
    view.radius = radius;
    // The clamp keeps the sine above zero. At 60 degrees the half field is 30 and the ball's share
    // of it 21; sin 21 is about 0.358, so a radius of 5 wants a distance of about 14.
    const float halfField = glm::radians(std::clamp(fieldOfView, 10.0f, 120.0f)) * 0.5f;
    const float wanted = radius / std::sin(halfField * kBallShare);
    const float given = std::sqrt(distance * distance + height * height);
    // One ratio for both keeps the designer's viewing angle: 8 behind and 6 up is 10 long, so a
    // wanted 14 gives 11.2 and 8.4. An offset near zero has no angle to keep and gets a fixed
    // slope.
    if (given > 1e-4f) {
        view.distance = distance * wanted / given;
        view.height = height * wanted / given;
    } else {
        view.distance = wanted * 0.9f;
        view.height = wanted * 0.4f;
    }
    return view;
}

glm::vec3 VehicleFraming::cameraPosition(const FollowView& view) {
    glm::vec3 position =
        view.pivot - math::angleAxis(view.heading, {0, 1, 0}) * glm::vec3(0, 0, view.distance);
    position.y = view.pivot.y + view.height;
    return position;
}

FollowView VehicleFraming::clearOfColliders(const FollowView& view, PhysicsWorld& world) {
    const float vehicleRadius = view.radius;
    const float length = std::sqrt(view.distance * view.distance + view.height * view.height);
    // Past this test length is greater than kClearance, so the normalize and the division below do
    // not meet zero.
    if (length <= vehicleRadius + kClearance) return view;
    const float given = std::atan2(view.height, view.distance);
    constexpr std::array<float, 5> kRaised{0.0f, 35.0f, 50.0f, 65.0f, 80.0f};
    FollowView best = view;
    float bestFree = -1.0f;
    for (const float degrees : kRaised) {
        // Swings the camera up an arc of constant length. A view already steeper than a step keeps
        // its own angle, so the steps never lower it.
        const float angle = std::max(given, glm::radians(degrees));
        FollowView tried = view;
        tried.distance = length * std::cos(angle);
        tried.height = length * std::sin(angle);
        const glm::vec3 direction = glm::normalize(cameraPosition(tried) - view.pivot);
        // The ray starts outside the vehicle's ball so its own bodies and its trailer are not hit.
        const glm::vec3 origin = view.pivot + direction * vehicleRadius;
        const float reach = length - vehicleRadius + kClearance;
        const auto hit = world.raycast(origin, direction, reach);
        if (!hit) return tried;
        if (hit->distance > bestFree) {
            bestFree = hit->distance;
            best = tried;
        }
    }
    // Every angle was blocked, so the one with the longest free ray is shortened. With length 14,
    // radius 5 and a hit at 6, the camera goes to 5 + 6 - 0.5 = 10.5 from the pivot, a factor of
    // 0.75.
    const float pulled = std::max(vehicleRadius + bestFree - kClearance, 0.0f) / length;
    best.distance *= pulled;
    best.height *= pulled;
    return best;
}

FollowView VehicleFraming::forRig(const SceneObject& rig, const SceneObject& vehicle, float distance,
                                  float height) {
    const FollowView view = frame(vehicle, distance, height, fieldOfViewOf(rig));
    // No radius means there is only a point to follow and no ball for the ray to start from.
    if (view.radius <= 0.0f) return view;
    return clearOfColliders(view, PhysicsWorld::of(rig.scene()));
}

}  // namespace engine
