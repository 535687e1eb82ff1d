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
