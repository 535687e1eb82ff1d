#pragma once

#include <glm/glm.hpp>

namespace engine {

class PhysicsWorld;
class SceneObject;

// Where a follow camera aims: a pivot, the heading it trails, and how far behind and above.
struct FollowView {
    glm::vec3 pivot{0.0f};
    float heading = 0.0f;
    float distance = 0.0f;
    float height = 0.0f;
    float radius = 0.0f;  // of the ball around what is framed; 0 when only a point is followed
};

// Frames any vehicle by its solid colliders, its trailers' included, so a long or tall one is
// seen whole without a camera tuned for it.
class VehicleFraming {
public:
    // Share of half the vertical view the vehicle's bounding ball spans: whole, with road around it.
    static constexpr float kBallShare = 0.7f;

    // World bounds of the active solid colliders and FramingBounds of the vehicle and what it tows; false
    // when it has none.
    static bool bounds(const SceneObject& vehicle, glm::vec3& min, glm::vec3& max);

    // Whether the object is the vehicle, a trailer it tows, or lies under either.
    static bool isPartOf(const SceneObject& object, const SceneObject& vehicle);

    // The vertical field of view of the first camera on the rig or below it (60 without one).
    static float fieldOfViewOf(const SceneObject& rig);

    // The designer's distance and height, scaled so the bounds fill a set share of a view of the
    // given vertical field; with no bounds, the vehicle's own position and the distances as given.
    static FollowView frame(const SceneObject& vehicle, float distance, float height, float fieldOfView);

    // Raises the view, then pulls it in, until nothing solid lies between the pivot and the camera.
    static FollowView clearOfColliders(const FollowView& view, PhysicsWorld& world);

    static glm::vec3 cameraPosition(const FollowView& view);

    // Both steps for a camera rig: its field of view is that of the first camera on it or below.
    static FollowView forRig(const SceneObject& rig, const SceneObject& vehicle, float distance,
                             float height);
};

}  // namespace engine
