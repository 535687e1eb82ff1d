// Objects kept across loads take their physics into each new scene's world.
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

using namespace physics_test;
using engine::SceneObject;

namespace {

// Scene 0: a ball falling and drifting east inside a zone, no ground. Scene 1: ground with its top
// at y = 0 and a zone around the ball's way down.
PhysicsScene fallThroughALoad() {
    return PhysicsScene(std::vector<PhysicsScene::Build>{
        [](engine::Scene& s) {
            box(s, "Zone", {0, 6, 0}, {8, 8, 8}, "OldZone", true);
            ball(s, "Ball", {0, 8, 0});
        },
        [](engine::Scene& s) {
            box(s, "Ground", {0, -0.5f, 0}, {50, 1, 50}, "Terren");
            box(s, "Zone", {0, 4, 0}, {8, 8, 8}, "Zone", true).addComponent<Journal>();
        },
    });
}

TEST(Survivors, FallOntoTheNewScenesGroundAndEnterItsZone) {
    PhysicsScene w = fallThroughALoad();
    SceneObject& ball = w.find("/Ball");
    ball.keepAcrossLoads();
    part<engine::Rigidbody>(ball).setVelocity({1, 0, 0});
    w.step(5);
    const glm::vec3 before = part<engine::Rigidbody>(ball).velocity();
    ASSERT_LT(before.y, -0.5f);
    ASSERT_EQ(part<Journal>(ball).count("enter:OldZone"), 1);

    w.engine.scenes().loadNow(1);
    auto& body = part<engine::Rigidbody>(ball);
    EXPECT_EQ(body.velocity(), before);
    EXPECT_EQ(w.scene().findPath("/Ground")->scene().name(), "Physics1");
    // Rays from the survivor's side query the new world.
    const auto hit =
        engine::PhysicsWorld::of(ball.scene()).raycast(ball.transform().position(), {0, -1, 0}, 50.0f, &body);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->object(), &w.find("/Ground"));

    w.step();
    // Already inside the new zone at the load: a fresh enter on both sides.
    EXPECT_EQ(part<Journal>(w.find("/Zone")).events, (std::vector<std::string>{"enter:Ball"}));
    const Journal& j = part<Journal>(ball);
    EXPECT_EQ(j.count("enter:Zone"), 1);
    EXPECT_EQ(j.count("exit:OldZone"), 0);  // a destroyed volume drops its pairs quietly
    EXPECT_GT(body.velocity().x, 0.99f);

    w.step(150);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_GT(ball.transform().position().x, 1.0f);
    EXPECT_EQ(j.count("start:Terren"), 1);
    EXPECT_EQ(part<Journal>(w.find("/Zone")).count("exit:Ball"), 0);
}

// A surviving volume carries a surviving crate; each scene has a crate of its own inside it.
PhysicsScene carrierAcrossLoads() {
    auto crate = [](engine::Scene& s, const char* name, const char* tag) {
        makeBody(box(s, name, {0, 0, 0}, {1, 1, 1}, tag)).useGravity = false;
    };
    return PhysicsScene(std::vector<PhysicsScene::Build>{
        [crate](engine::Scene& s) {
            box(s, "Carrier", {0, 0, 0}, {10, 10, 10}, "Carrier", true).addComponent<Journal>();
            crate(s, "Cargo", "Cargo");
            crate(s, "Local", "Local0");
        },
        [crate](engine::Scene& s) { crate(s, "Local", "Local1"); },
    });
}

TEST(Survivors, PairsAmongSurvivorsCarryOverAndTheNewScenesObjectsEnter) {
    PhysicsScene w = carrierAcrossLoads();
    SceneObject& carrier = w.find("/Carrier");
    carrier.keepAcrossLoads();
    w.find("/Cargo").keepAcrossLoads();
    w.step(3);
    const Journal& j = part<Journal>(carrier);
    ASSERT_EQ(j.count("enter:Cargo"), 1);
    ASSERT_EQ(j.count("enter:Local0"), 1);

    w.engine.scenes().loadNow(1);
    // The old scene's crate went with its scene and leaves as it is removed.
    EXPECT_EQ(j.count("exit:Local0"), 1);
    const int staysBefore = j.count("stay:Cargo");
    w.step(3);
    EXPECT_EQ(j.count("enter:Cargo"), 1);
    EXPECT_EQ(j.count("exit:Cargo"), 0);
    EXPECT_EQ(j.count("stay:Cargo"), staysBefore + 3);
    EXPECT_EQ(j.count("enter:Local1"), 1);
    EXPECT_EQ(j.count("stay:Local1"), 2);
}

TEST(Survivors, InactiveColliderKeptAcrossALoadJoinsTheNewWorldWhenActivated) {
    PhysicsScene w(std::vector<PhysicsScene::Build>{
        [](engine::Scene& s) {
            makeBody(box(s, "Crate", {0, 3, 0}, {1, 1, 1}, "Crate")).useGravity = false;
        },
        [](engine::Scene& s) {
            box(s, "Ground", {0, -0.5f, 0}, {50, 1, 50}, "Terren");
            box(s, "Zone", {0, 3, 0}, {4, 2, 4}, "Zone", true).addComponent<Journal>();
        },
    });
    SceneObject& crate = w.find("/Crate");
    crate.keepAcrossLoads();
    w.step(2);
    crate.setActive(false);
    w.step();
    w.engine.scenes().loadNow(1);
    w.step();
    w.engine.scenes().loadNow(1);  // a second load while it is still inactive
    w.step();
    crate.setActive(true);
    part<engine::Rigidbody>(crate).useGravity = true;
    w.step(150);
    const Journal& zone = part<Journal>(w.find("/Zone"));
    EXPECT_EQ(zone.count("enter:Crate"), 1);
    EXPECT_EQ(zone.count("exit:Crate"), 1);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

}  // namespace
