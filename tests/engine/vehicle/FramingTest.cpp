/*
 * Builds small scenes, steps them until a drive camera has settled, then checks by geometry what
 * that camera shows. The vehicles are plain boxes, or a spawned tractor with its trailer, and the
 * box that VehicleFraming::bounds reports is the yardstick. Box corners are projected through a
 * matrix built here from the rig's transform, so the visibility check does not lean on the
 * camera's own sums. Scenes are built inside the VehicleScene callback, and objects are then found
 * again by path, so the names given here must match those paths.
 */
#include "VehicleFixture.h"

#include "engine/camera/VehicleCamera.h"
#include "engine/camera/VehicleFraming.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

using namespace vehicle_test;
using engine::SceneObject;

namespace {

constexpr float kFieldOfView = 60.0f;

// A solid box on a body, with a drive camera following it; the camera carries its lens below it
// as the gameplay scene's rig does.
SceneObject& boxVehicle(engine::Scene& s, const glm::vec3& size, const glm::vec3& at) {
    SceneObject& v = s.createObject("Vehicle");
    v.transform().setPosition(at);
    // Kinematic, so gravity does not pull the box down while the camera settles; the wall test
    // relies on it still being at its starting point.
    v.addComponent<engine::Rigidbody>().isKinematic = true;
    v.addComponent<engine::BoxCollider>().size = size;
    return v;
}

void followWithCamera(engine::Scene& s, SceneObject& vehicle) {
    SceneObject& rig = s.createObject("DriveCam");
    auto& follow = rig.addComponent<engine::VehicleCamera>();
    follow.target.reset(&vehicle);
    follow.distance = 12.0f;
    follow.height = 5.0f;
    // The lens is a child with no offset of its own, which lets the tests read the rig's transform
    // as the lens.
    s.createObject("View", &rig).addComponent<engine::Camera>().fieldOfView = kFieldOfView;
}

// Every corner of the box lies in front of the camera and inside its picture (16:9).
bool cornersInView(const engine::Transform& lens, const glm::vec3& min, const glm::vec3& max) {
    const glm::mat4 vp = glm::perspective(glm::radians(kFieldOfView), 16.0f / 9.0f, 0.3f, 1000.0f) *
                         glm::lookAt(lens.position(), lens.position() + lens.forward(), lens.up());
    // The bits of c pick the corner: c = 5 gives max.x, min.y, max.z.
    for (int c = 0; c < 8; ++c) {
        const glm::vec4 clip =
            vp * glm::vec4(c & 1 ? max.x : min.x, c & 2 ? max.y : min.y, c & 4 ? max.z : min.z, 1.0f);
        // The w test comes first: a point behind the camera has w below zero, and dividing by it
        // could mirror the point into the picture.
        if (clip.w <= 0.0f || std::abs(clip.x / clip.w) > 1.0f || std::abs(clip.y / clip.w) > 1.0f)
            return false;
    }
    return true;
}

struct ShapeCase {
    const char* name;
    glm::vec3 size;
};

class Framing : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Framing, AnyShapeIsSeenWholeFromOutsideItsBall) {
    VehicleScene w([](engine::Scene& s) { followWithCamera(s, boxVehicle(s, GetParam().size, {0, 2, 0})); });
    w.step(300);
    glm::vec3 min, max;
    ASSERT_TRUE(engine::VehicleFraming::bounds(w.find("/Vehicle"), min, max));
    const engine::Transform& lens = w.find("/DriveCam").transform();
    EXPECT_TRUE(cornersInView(lens, min, max)) << GetParam().name;
    // Half the diagonal is the radius of the ball around the box. The Car gives sqrt(1.8² + 1² +
    // 4²) / 2, about 2.25 m, so the camera must stand between 2.25 m and 9 m off. The rig's
    // distance of 12 and height of 5 taken as they are would be 13 m, too far.
    const float radius = glm::length(max - min) * 0.5f;
    const float away = glm::distance(lens.position(), (min + max) * 0.5f);
    EXPECT_GT(away, radius) << GetParam().name << ": the camera is inside the vehicle";
    EXPECT_LT(away, radius * 4.0f) << GetParam().name << ": the vehicle is a speck";
}

INSTANTIATE_TEST_SUITE_P(Vehicles, Framing,
                         ::testing::Values(ShapeCase{"Car", {1.8f, 1.0f, 4.0f}},
                                           ShapeCase{"Truck", {2.4f, 2.5f, 8.0f}},
                                           ShapeCase{"RoadTrain", {2.5f, 4.0f, 22.0f}},
                                           ShapeCase{"Ship", {6.0f, 3.0f, 20.0f}},
                                           ShapeCase{"Helicopter", {3.0f, 3.0f, 11.0f}}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(FramingTowed, TheTrailerIsFramedWithItsTractor) {
    VehicleScene w([](engine::Scene& s) {
        engine::VehicleFactory::spawn(s, definition("trailerTruck"), "Vehicle", {0, 1.6f, 0});
    });
    w.step(10);
    glm::vec3 alone, ignored, min, max;
    SceneObject& trailer = w.find("/Vehicle Trailer");
    ASSERT_TRUE(engine::VehicleFraming::bounds(trailer, alone, ignored));
    ASSERT_TRUE(engine::VehicleFraming::bounds(w.find("/Vehicle"), min, max));
    // The trailer is a root object of its own, so the tractor's box must reach beyond its own
    // children. It lies toward -Z, hence the comparison of the low z ends.
    EXPECT_LE(min.z, alone.z + 1e-3f) << "the framed box reaches the trailer's far end";
}

TEST(FramingWall, TheCameraRisesOverAWallBehindTheVehicle) {
    VehicleScene w([](engine::Scene& s) {
        followWithCamera(s, boxVehicle(s, {1.8f, 1.0f, 4.0f}, {0, 1, 0}));
        // A tall wall 4 m behind the tail: a camera behind and level would be inside or past it.
        SceneObject& wall = s.createObject("Wall");
        wall.transform().setPosition({0, 4, -6});
        wall.addComponent<engine::BoxCollider>().size = {30.0f, 8.0f, 1.0f};
    });
    w.step(300);
    const glm::vec3 lens = w.find("/DriveCam").transform().position();
    const glm::vec3 middle{0, 1, 0};
    const float distance = glm::distance(lens, middle);
    // Dividing by the distance makes the direction unit length and ends the ray at the box's
    // middle, so it has to enter the vehicle unless something nearer stops it.
    const auto hit = w.world().raycast(lens, (middle - lens) / distance, distance);
    ASSERT_TRUE(hit.has_value()) << "the vehicle itself is on the line";
    EXPECT_EQ(&hit->collider->object(), &w.find("/Vehicle"))
        << "the wall is between the camera and the vehicle";
    // The wall's own extent: x within 15, top at 4 + 4 = 8, z from -6.5 to -5.5.
    const bool insideWall = std::abs(lens.x) < 15.0f && lens.y < 8.0f && std::abs(lens.z + 6.0f) < 0.5f;
    EXPECT_FALSE(insideWall);
}

}  // namespace
