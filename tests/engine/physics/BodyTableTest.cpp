#include "PhysicsFixture.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

using namespace physics_test;

// Slots freed by destroyed bodies and colliders are handed to the next ones: each must then see
// its own body, colliders and velocity, never what the slot held before.
TEST(BodyTable, ReusedSlotsCarryNothingOfTheirLastOwner) {
    PhysicsScene p([](engine::Scene& s) {
        box(s, "Ground", {0, -0.5f, 0}, {40, 1, 40});
        ball(s, "Old", {0, 3, 0});
        ball(s, "Kept", {5, 3, 0});
    });
    engine::Rigidbody& kept = part<engine::Rigidbody>(p.find("Kept"));
    part<engine::Rigidbody>(p.find("Old")).setVelocity({0, 0, 7});
    p.step(2);
    p.find("Old").destroy();
    p.step();

    engine::SceneObject& fresh = ball(p.scene(), "Fresh", {-5, 3, 0});
    engine::Rigidbody& freshBody = part<engine::Rigidbody>(fresh);
    engine::Collider& freshShape = part<engine::SphereCollider>(fresh);
    p.step();

    EXPECT_EQ(freshShape.attachedRigidbody(), &freshBody);
    ASSERT_EQ(freshBody.colliders().size(), 1u);
    EXPECT_EQ(freshBody.colliders()[0], &freshShape);
    EXPECT_NEAR(freshBody.velocity().z, 0.0f, 1e-4f);  // not the destroyed ball's push
    EXPECT_NE(freshBody.bulletBody(), kept.bulletBody());
    EXPECT_GT(freshShape.physicsLink().id(), part<engine::SphereCollider>(p.find("Kept")).physicsLink().id());
    EXPECT_EQ(part<engine::SphereCollider>(p.find("Kept")).attachedRigidbody(), &kept);

    // Deactivated, a body leaves the table; its collider no longer names it.
    fresh.setActive(false);
    p.step();
    EXPECT_EQ(freshShape.attachedRigidbody(), nullptr);
    EXPECT_EQ(freshBody.bulletBody(), nullptr);
    EXPECT_TRUE(freshBody.colliders().empty());
}

// A static collider a few levels down follows whichever level of its chain the game moves; the
// step only looks again where a local value changed.
TEST(BodyTable, AStaticColliderFollowsAMoveAnywhereUpItsChain) {
    struct Move {
        const char* name;
        const char* path;
        std::function<void(engine::Transform&)> apply;
    };
    const std::vector<Move> moves = {
        {"the root moved", "Root",
         [](engine::Transform& t) {
             t.setLocalPosition({6, 0, 0});
         }},
        {"the middle rescaled", "Root/Mid",
         [](engine::Transform& t) {
             t.setLocalScale({3, 1, 1});
         }},
        {"the middle turned", "Root/Mid",
         [](engine::Transform& t) {
             t.setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
         }},
        {"the pad itself moved", "Root/Mid/Pad",
         [](engine::Transform& t) {
             t.setLocalPosition({-4, 0, 0});
         }},
        {"the middle placed in world axes", "Root/Mid",
         [](engine::Transform& t) {
             t.setPosition({0, 0, 5});
         }},
        {"the root translated", "Root",
         [](engine::Transform& t) {
             t.translate({0, 0, -3});
         }},
        {"the root turned by angles", "Root",
         [](engine::Transform& t) {
             t.setEulerAngles({0, -90, 0});
         }},
        {"the middle given another's values", "Root/Mid",
         [](engine::Transform& t) {
             engine::Transform moved;
             moved.setParentRaw(t.parent());
             moved.setLocalPosition({3, 0, 3});
             t = moved;
         }},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        PhysicsScene p([](engine::Scene& s) {
            engine::SceneObject& root = s.createObject("Root");
            engine::SceneObject& mid = root.createChild("Mid");
            mid.transform().setLocalPosition({0, 0, 0});
            engine::SceneObject& pad = mid.createChild("Pad");
            pad.transform().setLocalPosition({2, 0, 0});
            pad.addComponent<engine::BoxCollider>().size = {1, 1, 1};
        });
        p.step(2);
        engine::Transform& padAt = p.find("Root/Mid/Pad").transform();
        const auto hitAbove = [&](glm::vec3 at) {
            return p.world().raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 10);
        };
        ASSERT_TRUE(hitAbove(padAt.position()));
        move.apply(p.find(move.path).transform());
        const glm::vec3 now = padAt.position();
        p.step();
        const auto hit = hitAbove(now);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.x, now.x, 1e-4f);
        EXPECT_NEAR(hit->point.z, now.z, 1e-4f);
        EXPECT_FALSE(hitAbove({2, 0, 0}));  // nothing left where it stood
    }
}

// Given a new parent, a static collider stands where that parent puts it, though no local value
// of its chain changed.
TEST(BodyTable, AStaticColliderFollowsItsNewParent) {
    PhysicsScene p([](engine::Scene& s) {
        engine::SceneObject& here = s.createObject("Here");
        s.createObject("There").transform().setLocalPosition({0, 0, 8});
        engine::SceneObject& pad = here.createChild("Pad");
        pad.transform().setLocalPosition({2, 0, 0});
        pad.addComponent<engine::BoxCollider>().size = {1, 1, 1};
    });
    p.step(2);
    const auto hitAbove = [&](glm::vec3 at) {
        return p.world().raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 10);
    };
    ASSERT_TRUE(hitAbove({2, 0, 0}));
    p.find("Here/Pad").setParent(&p.find("There"), false);
    p.step();
    EXPECT_TRUE(hitAbove({2, 0, 8}));
    EXPECT_FALSE(hitAbove({2, 0, 0}));
}
