/*
 * Plays shipped levels up to the confirmed objective, lets three more seconds run, and checks what
 * the main camera shows. SetUp starts a session, confirmObjective() waits for the objective and
 * presses OK, and the tests then rebuild the camera's view-projection matrix to find where things
 * land in the picture. One test judges the driven vehicle by its size, its place and a free line
 * of sight; the other judges the single guide arrow by its place and by what it aims at.
 */
#include "app/runner/GameSession.h"
#include "engine/camera/VehicleFraming.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Model.h"
#include "engine/math/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/PersistentStore.h"
#include "game/environment/Arrowm.h"
#include "game/environment/LookAtTargetController.h"
#include "game/gameplay/Gameplay_Script_Handler.h"
#include "game/levels/LevelsArchitecture.h"
#include "game/navigation/ActiveLevel.h"
#include "game/navigation/LevelTarget.h"
#include "game/state/GameConstants.h"
#include "tests/support/ShippedLevel.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float kAspect = 16.0f / 9.0f;  // the window's default shape
// A share of the picture below this is a speck, above it a wall.
constexpr float kSmallestShare = 0.02f;
constexpr float kLargestShare = 0.6f;

struct LevelCase {
    int mode;
    int level;
};

// Gives for example Mode0Level1. It names the test and is part of the string that SetUp passes on,
// so no two levels share one.
std::string nameOf(const LevelCase& c) {
    return "Mode" + std::to_string(c.mode) + "Level" + std::to_string(c.level);
}

// Bounds in normalised device coordinates, where the picture spans -1 to 1 on both axes. They
// start inside out, so the first projected corner replaces both; if none is in front, min stays
// above max and the share comes out as 0.
struct Projected {
    glm::vec2 min{1e9f}, max{-1e9f};
    bool allInFront = true;
};

// The real gameplay scene of the shipped content, one level played up to the objective's OK and a
// few seconds of driving time after it, as a player who confirms and waits would see it.
class DrivenVehicleView : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        std::string error;
        session_ = testsupport::startShippedLevel(GetParam().mode, GetParam().level,
                                                  "portside-view-" + nameOf(GetParam()), error);
        ASSERT_TRUE(session_) << error;
    }
    // GoogleTest calls this even when SetUp has failed, so session_ can be null here.
    void TearDown() override { testsupport::stopShippedLevel(session_); }

    engine::Engine& engine() { return session_->engine(); }
    void seconds(double s) { testsupport::runSeconds(*session_, s); }
    engine::SceneObject& at(const std::string& path) { return testsupport::objectAt(*session_, path); }
    Gameplay_Script_Handler& controller() { return at("/GamePlay").require<Gameplay_Script_Handler>(); }

    // Up to the first objective, confirmed as its OK button would be.
    void confirmObjective() {
        ASSERT_TRUE(testsupport::waitForObjective(*session_)) << "no objective within 20 s";
        controller().Ok_dailoug_pressed();
    }

    glm::mat4 viewProjection(const engine::Camera& camera) {
        const engine::Transform& t = camera.transform();
        const glm::mat4 view = glm::lookAt(t.position(), t.position() + t.forward(), t.up());
        const glm::mat4 projection = glm::perspective(glm::radians(camera.fieldOfView), kAspect,
                                                      camera.nearClipPlane, camera.farClipPlane);
        return projection * view;
    }

    Projected project(const glm::mat4& viewProjection, const glm::vec3& min, const glm::vec3& max) {
        Projected p;
        for (int corner = 0; corner < 8; ++corner) {
            // The bits of corner choose min or max per axis: corner 5 is binary 101 and takes
            // max.x, min.y and max.z.
            const glm::vec3 point{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                                  corner & 4 ? max.z : min.z};
            const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
            // A corner with w of 0 or less is not in front of the eye. Dividing by it would mirror
            // the point or divide by zero, so it is flagged and left out of the bounds.
            if (clip.w <= 0.0f) {
                p.allInFront = false;
                continue;
            }
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            p.min = glm::min(p.min, ndc);
            p.max = glm::max(p.max, ndc);
        }
        return p;
    }

    std::unique_ptr<runner::GameSession> session_;
};

TEST_P(DrivenVehicleView, TheWholeVehicleIsInThePictureWithNothingInFront) {
    confirmObjective();
    seconds(3.0);
    engine::Camera* camera = engine::Camera::findMain(engine());
    ASSERT_NE(camera, nullptr) << "no main camera after the objective";
    engine::SceneObject* vehicle = controller().Vehicle.get();
    ASSERT_NE(vehicle, nullptr);
    glm::vec3 min, max;
    ASSERT_TRUE(engine::VehicleFraming::bounds(*vehicle, min, max)) << vehicle->path() << " has no colliders";

    const Projected p = project(viewProjection(*camera), min, max);
    EXPECT_TRUE(p.allInFront) << vehicle->path() << " is partly behind " << camera->object().path();
    EXPECT_GE(p.min.x, -1.0f) << vehicle->path();
    EXPECT_GE(p.min.y, -1.0f) << vehicle->path();
    EXPECT_LE(p.max.x, 1.0f) << vehicle->path();
    EXPECT_LE(p.max.y, 1.0f) << vehicle->path();
    // The box is first cut to the picture, whose area is 2 x 2 = 4. A box from -0.5 to 0.5 across
    // and -0.4 to 0.2 up has 1.0 x 0.6 / 4 = 0.15, which lies between the limits.
    const glm::vec2 size = glm::min(p.max, glm::vec2(1.0f)) - glm::max(p.min, glm::vec2(-1.0f));
    const float share = std::max(size.x, 0.0f) * std::max(size.y, 0.0f) / 4.0f;
    EXPECT_GE(share, kSmallestShare) << vehicle->path() << " is a speck";
    EXPECT_LE(share, kLargestShare) << vehicle->path() << " is a wall";

    // Only the vehicle itself may be hit on the way from the lens to its middle.
    const glm::vec3 lens = camera->transform().position();
    const glm::vec3 middle = (min + max) * 0.5f;
    const float radius = glm::length(max - min) * 0.5f;
    const float distance = glm::length(middle - lens);
    // This must hold first: it keeps distance above 0 for the division below and leaves room in
    // front of the ball where an obstacle could be found.
    ASSERT_GT(distance, radius) << "the camera is inside the vehicle's ball";
    const auto hit =
        engine::PhysicsWorld::of(engine().scene()).raycast(lens, (middle - lens) / distance, distance);
    if (hit) {
        // The ray stops at the middle. With distance 10 and radius 4 a hit at 6 or beyond is taken
        // as the vehicle itself, a hit at 3 as something in between; no hit at all passes too.
        EXPECT_GE(hit->distance, distance - radius) << hit->collider->object().path() << " lies between "
                                                    << camera->object().path() << " and " << vehicle->path();
    }
}

// Every arrow pointer draws the arrow model; the player sees one of them at a time.
std::vector<engine::SceneObject*> shownArrows(engine::Engine& engine) {
    std::vector<engine::SceneObject*> arrows;
    engine.scene().forEachObject([&](engine::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        const auto* drawn = o.getComponent<engine::MeshRenderer>();
        if (drawn && drawn->model() && drawn->model()->name == "GuideArrow") arrows.push_back(&o);
    });
    return arrows;
}

// What the arrow that turns the pointer aims at.
engine::SceneObject* aimOf(const engine::SceneObject& pointer) {
    // The pointer is just the drawn part; the script that turns it sits on the parent and may be
    // either of two kinds. Null means no parent, no such script or an empty target.
    const engine::SceneObject* turner = pointer.parent();
    if (!turner) return nullptr;
    if (const auto* arrow = turner->getComponent<Arrowm>()) return arrow->target.get();
    if (const auto* arrow = turner->getComponent<LookAtTargetController>()) return arrow->Target.get();
    return nullptr;
}

TEST_P(DrivenVehicleView, TheGuideArrowIsInFrontOfTheCameraAndInView) {
    confirmObjective();
    seconds(3.0);
    engine::Camera* camera = engine::Camera::findMain(engine());
    ASSERT_NE(camera, nullptr);
    const std::vector<engine::SceneObject*> arrows = shownArrows(engine());
    // Exactly one is needed, as the checks below look at arrows[0] alone.
    ASSERT_EQ(arrows.size(), 1u) << "one arrow, not " << arrows.size()
                                 << (arrows.empty() ? "" : ", the first " + arrows[0]->path());
    engine::SceneObject* arrow = arrows[0];
    const glm::vec4 clip = viewProjection(*camera) * glm::vec4(arrow->transform().position(), 1.0f);
    // For a perspective projection clip.w is the depth in front of the lens, so it can be compared
    // with the near plane directly.
    ASSERT_GT(clip.w, camera->nearClipPlane) << arrow->path() << " is not in front of the camera";
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // The limit of 0.9 leaves a margin of 5 percent of the picture at each edge.
    EXPECT_LE(std::abs(ndc.x), 0.9f) << arrow->path();
    EXPECT_LE(std::abs(ndc.y), 0.9f) << arrow->path();

    // While a checkpoint chain runs the arrow shows its gate; otherwise a zone of the level.
    const LevelsArchitecture* level = ActiveLevel::under(at("/Levels"));
    ASSERT_NE(level, nullptr);
    const engine::SceneObject* aim = aimOf(*arrow);
    ASSERT_NE(aim, nullptr) << arrow->path() << " aims at nothing";
    // With a chain arrow a single target is right, so the pointers must match; without one, any of
    // the level's parking objects will do.
    if (LevelTarget::chainArrowOf(*level)) {
        EXPECT_EQ(aim, LevelTarget::of(*level)) << arrow->path() << " aims at " << aim->path();
    } else {
        const bool atAZone = std::any_of(level->ParkingObjects.begin(), level->ParkingObjects.end(),
                                         [&](const auto& zone) { return zone.get() == aim; });
        EXPECT_TRUE(atAZone) << arrow->path() << " aims at " << aim->path();
    }
}

// Two modes with eleven levels give 22 cases, and each runs both tests in a session of its own.
std::vector<LevelCase> everyLevel() {
    std::vector<LevelCase> cases;
    for (int mode = 0; mode <= 1; ++mode)
        for (int level = 1; level <= 11; ++level) cases.push_back({mode, level});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, DrivenVehicleView, ::testing::ValuesIn(everyLevel()),
                         [](const auto& c) { return nameOf(c.param); });

}  // namespace
