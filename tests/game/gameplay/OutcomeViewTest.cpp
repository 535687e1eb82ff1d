/*
 * Plays shipped levels to their completion and checks that the final picture holds the whole
 * vehicle with nothing solid in front of it. A case starts a session, confirms the objective, then
 * sets the vehicle down at its parkings in turn until the controller reports the end. The main
 * camera's projection is then rebuilt from its settings to test the corners of the vehicle's box,
 * and rays from the lens look for obstacles. The order matters, as the view is judged only after
 * the outcome has had time to take over the camera.
 */
#include "app/runner/GameSession.h"
#include "engine/camera/VehicleCamera.h"
#include "engine/camera/VehicleFraming.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Gameplay_Script_Handler.h"
#include "tests/support/ShippedLevel.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Placement {
    glm::vec3 position;
    // Turn about the y axis in degrees; the other two angles are set to 0.
    float heading;
};

// A level driven to its outcome by putting its vehicle where a player parks it, zone by zone.
struct OutcomeCase {
    const char* name;
    int mode;
    int level;
    const char* vehicle;
    std::vector<Placement> parkings;
    bool followKept;  // the follow camera's own view already shows the vehicle
};

class OutcomeView : public ::testing::TestWithParam<OutcomeCase> {
protected:
    void SetUp() override {
        std::string error;
        session_ = testsupport::startShippedLevel(GetParam().mode, GetParam().level,
                                                  std::string("portside-outcome-") + GetParam().name, error);
        // A fatal failure in SetUp() keeps the test body from running, and the body uses the
        // session without checking it.
        ASSERT_TRUE(session_) << error;
    }
    // Runs even after a failed SetUp(), so the session passed on may be empty.
    void TearDown() override { testsupport::stopShippedLevel(session_); }

    engine::SceneObject& at(const std::string& path) { return testsupport::objectAt(*session_, path); }
    void seconds(double s) { testsupport::runSeconds(*session_, s); }
    Gameplay_Script_Handler& controller() { return at("/GamePlay").require<Gameplay_Script_Handler>(); }

    void confirmObjective() {
        ASSERT_TRUE(testsupport::waitForObjective(*session_)) << "no objective within 20 s";
        testsupport::pressButton(*session_, "/HUD/Objective/Body/Ok");
    }

    std::unique_ptr<runner::GameSession> session_;
};

TEST_P(OutcomeView, TheCompletedLevelShowsItsVehicle) {
    confirmObjective();
    engine::SceneObject& vehicle = at(GetParam().vehicle);
    for (const Placement& p : GetParam().parkings) {
        vehicle.transform().setPosition(p.position);
        vehicle.transform().setEulerAngles({0.0f, p.heading, 0.0f});
        // The vehicle is set down, not driven, so the level gets 2.5 s to take it as parked before
        // it moves to the next zone.
        seconds(2.5);
    }
    // Looks every 0.1 s for at most 3 s, so the picture is judged soon after the end whenever it
    // comes. The half second that follows lets the view settle.
    for (int tenth = 0; tenth < 30 && !controller().levelEnded(); ++tenth) seconds(0.1);
    ASSERT_TRUE(controller().levelEnded()) << "the level did not end";
    seconds(0.5);

    engine::Camera* camera = engine::Camera::findMain(session_->engine());
    ASSERT_NE(camera, nullptr);
    // Enabled means that the follow camera kept its view, disabled that another view took over for
    // the outcome.
    EXPECT_EQ(at("/Cameras/DriveCam").require<engine::VehicleCamera>().enabled(), GetParam().followKept);
    glm::vec3 min, max;
    ASSERT_TRUE(engine::VehicleFraming::bounds(vehicle, min, max));

    // The whole box in the picture (16:9)...
    const engine::Transform& lens = camera->transform();
    const glm::mat4 viewProjection =
        glm::perspective(glm::radians(camera->fieldOfView), 16.0f / 9.0f, camera->nearClipPlane,
                         camera->farClipPlane) *
        glm::lookAt(lens.position(), lens.position() + lens.forward(), lens.up());
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of corner pick max or min for x, y and z: 0 is min on all axes, 5
        // (binary 101) is max x, min y, max z, and 7 is max on all.
        const glm::vec3 point{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                              corner & 4 ? max.z : min.z};
        const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
        // Must come before the division: behind the lens w is not positive, yet x / w and y / w
        // could still fall between -1 and 1.
        ASSERT_GT(clip.w, 0.0f) << "a corner of " << vehicle.path() << " is behind the camera";
        EXPECT_LE(std::abs(clip.x / clip.w), 1.0f) << "corner " << corner;
        EXPECT_LE(std::abs(clip.y / clip.w), 1.0f) << "corner " << corner;
    }
    // ...and nothing solid but the vehicle between the lens and its middle or any of its corners.
    std::vector<glm::vec3> points{(min + max) * 0.5f};
    for (int corner = 0; corner < 8; ++corner)
        points.push_back(
            {corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z});
    for (const glm::vec3& point : points) {
        const float distance = glm::length(point - lens.position());
        // Dividing by the distance gives a direction of length 1. The ray stops 0.3 short of the
        // point, so that a surface touching the box, such as the ground under its lower corners,
        // does not count as an obstacle.
        const auto hit = engine::PhysicsWorld::of(session_->engine().scene())
                             .raycast(lens.position(), (point - lens.position()) / distance, distance - 0.3f);
        if (!hit) continue;
        // A collider may sit on a child object, so the hit is followed up its parents. Reaching
        // the vehicle means it merely covers itself, which is allowed; passing the root leaves o
        // null and fails.
        const engine::SceneObject* o = &hit->collider->object();
        while (o && o != &vehicle) o = o->parent();
        EXPECT_EQ(o, &vehicle) << hit->collider->object().path() << " lies between the lens and "
                               << vehicle.path() << " at (" << point.x << ", " << point.y << ", " << point.z
                               << ")";
    }
}

// The two cases expect opposite answers for the follow camera, so neither keeping it every time
// nor replacing it every time would pass.
INSTANTIATE_TEST_SUITE_P(
    Levels, OutcomeView,
    ::testing::Values(
        // the trailer backed north up to the loading dock: from behind, the shed would hide it
        OutcomeCase{"TrailerAtTheDock",
                    0,
                    3,
                    "/Vehicles/TrailerTruck",
                    {{{-88.0f, 1.5f, -21.0f}, 90.0f}, {{-40.0f, 1.5f, -2.0f}, 180.0f}},
                    false},
        // the truck in its bay on the open cross road keeps the follow camera's view
        OutcomeCase{"TruckInTheOpen", 0, 1, "/Vehicles/Truck", {{{-40.0f, 1.5f, -19.0f}, 270.0f}}, true}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
