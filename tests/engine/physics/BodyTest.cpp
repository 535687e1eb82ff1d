/*
 * Runs small scenes through the physics step and checks what bodies, contacts and rays report. A
 * test fills a scene in a callback, steps it, then changes a body or transform and usually steps
 * again before reading the result. Journal components record contact starts and ends by the other
 * object's tag, so that contacts can be counted afterwards. The expected speeds rest on a fixed
 * step of 0.02 s, which makes 50 steps one second. The final test needs no scene and looks only at
 * the type registry.
 */
#include "PhysicsFixture.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"

#include <gtest/gtest.h>

using namespace physics_test;
using engine::SceneObject;

namespace {

// Without gravity or ground, the crate's motion comes from what the test does to it, so speeds can
// be compared directly.
PhysicsScene floating(glm::vec3 at = {0, 5, 0}) {
    return PhysicsScene([at](engine::Scene& s) {
        makeBody(box(s, "Crate", at, {1, 1, 1}, "Crate")).useGravity = false;
    });
}

TEST(Rigidbody, DynamicBodyFallsAndLandsOnStaticGround) {
    PhysicsScene w([](engine::Scene& s) {
        box(s, "Ground", {0, -0.5f, 0}, {50, 1, 50}, "Terren");
        makeBody(box(s, "Crate", {0, 3, 0}, {1, 1, 1}, "Crate")).object().addComponent<Journal>();
    });
    w.step(150);
    const glm::vec3 p = w.find("/Crate").transform().position();
    // The ground's top is at y = -0.5 + 0.5 = 0, so the centre of a crate one unit high rests at
    // 0.5.
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    const Journal& j = *w.find("/Crate").getComponent<Journal>();
    // One start for the whole stay: lying on the ground for many steps must not repeat it.
    EXPECT_EQ(j.count("start:Terren"), 1);
    EXPECT_GT(j.lastContact.normal.y, 0.9f);  // from the ground toward the crate
}

TEST(Rigidbody, ContactEndsWhenTheBodyIsLiftedAway) {
    PhysicsScene w([](engine::Scene& s) {
        box(s, "Ground", {0, -0.5f, 0}, {50, 1, 50}, "Terren").addComponent<Journal>();
        makeBody(box(s, "Crate", {0, 0.5f, 0}, {1, 1, 1}, "Crate")).object().addComponent<Journal>();
    });
    w.step(10);
    SceneObject& crate = w.find("/Crate");
    // Moving the transform of a dynamic body carries the body along, and the next step must notice
    // that the contact is gone.
    crate.transform().setPosition({0, 10, 0});
    w.step();
    EXPECT_EQ(crate.getComponent<Journal>()->count("end:Terren"), 1);
    // The ground's own object hears of it too.
    EXPECT_EQ(w.find("/Ground").getComponent<Journal>()->count("start:Crate"), 1);
    EXPECT_EQ(w.find("/Ground").getComponent<Journal>()->count("end:Crate"), 1);
}

TEST(Rigidbody, ForcesDoNothingWhileKinematicAndThePoseSurvivesSwitching) {
    PhysicsScene w = floating();
    SceneObject& crate = w.find("/Crate");
    auto& body = *crate.getComponent<engine::Rigidbody>();
    w.step(2);
    body.setKinematic(true);
    w.step();
    // Pushes while kinematic must neither move the body now nor be saved up for the moment it
    // turns dynamic.
    for (int i = 0; i < 20; ++i) {
        body.addForce({100, 0, 0});
        body.addTorque({0, 50, 0});
        body.addForce({0, 5, 0}, engine::ForceMode::Impulse);
        w.step();
    }
    // Compared exactly: even a rounding error from a trip through the simulation would fail.
    EXPECT_EQ(crate.transform().position(), glm::vec3(0, 5, 0));
    // A kinematic body follows its transform.
    crate.transform().setPosition({2, 5, 0});
    w.step();
    EXPECT_EQ(crate.transform().position(), glm::vec3(2, 5, 0));
    const glm::quat before = crate.transform().rotation();
    body.setKinematic(false);
    w.step();
    // The last kinematic move covered 2 units in one step, a speed of 100 per second. Had the body
    // kept it, or the earlier pushes, it would be far off here.
    EXPECT_NEAR(glm::length(crate.transform().position() - glm::vec3(2, 5, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(before, crate.transform().rotation()), 1.0f, 1e-5f);
    body.addForce({100, 0, 0});
    w.step();
    // The same force that did nothing before works again once the body is dynamic.
    EXPECT_GT(crate.transform().position().x, 2.0f);
}

TEST(Rigidbody, ForceModesScaleAsDocumented) {
    struct Case {
        engine::ForceMode mode;
        float expectedSpeed;  // after one 0.02 s step, mass 2, input 10
    };
    // The four speeds are 0.1, 0.2, 5 and 10. Force divides by mass and multiplies by the step,
    // Acceleration leaves out the mass, Impulse leaves out the step, and VelocityChange leaves out
    // both.
    for (const Case& c :
         {Case{engine::ForceMode::Force, 10.0f / 2.0f * 0.02f},
          Case{engine::ForceMode::Acceleration, 10.0f * 0.02f},
          Case{engine::ForceMode::Impulse, 10.0f / 2.0f}, Case{engine::ForceMode::VelocityChange, 10.0f}}) {
        PhysicsScene w = floating();
        auto& body = *w.find("/Crate").getComponent<engine::Rigidbody>();
        // Not 1, because with a unit mass the modes that divide by it would match those that do
        // not.
        body.mass = 2.0f;
        w.step();
        body.addForce({10, 0, 0}, c.mode);
        w.step();
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, RelativeForceFollowsTheBodysOwnAxes) {
    PhysicsScene w = floating();
    SceneObject& crate = w.find("/Crate");
    crate.transform().setEulerAngles({0, 90, 0});  // own +Z now points along world +X
    w.step();
    // VelocityChange keeps mass and step length out of it, so the speed along the turned axis is
    // simply 10.
    crate.getComponent<engine::Rigidbody>()->addRelativeForce({0, 0, 10}, engine::ForceMode::VelocityChange);
    w.step();
    const glm::vec3 v = crate.getComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, 10.0f, 1e-3f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
}

TEST(Rigidbody, ExplosionPushesBodiesInsideTheRadiusAwayAndLeavesOthers) {
    // With the blast at the origin and a radius of 10, Near is 3 away and Far is 12, its closest
    // face still 11.5 off.
    PhysicsScene w([](engine::Scene& s) {
        makeBody(box(s, "Near", {3, 0, 0}, {1, 1, 1})).useGravity = false;
        makeBody(box(s, "Far", {0, 0, -12}, {1, 1, 1})).useGravity = false;
    });
    w.step();
    for (const char* path : {"/Near", "/Far"})
        w.find(path).getComponent<engine::Rigidbody>()->addExplosionForce(500.0f, {0, 0, 0}, 10.0f, 0.0f,
                                                                          engine::ForceMode::Impulse);
    w.step();
    const glm::vec3 near = w.find("/Near").getComponent<engine::Rigidbody>()->velocity();
    // Just a lower bound, so the way the push fades with distance is left open; its direction is
    // checked by y staying 0.
    EXPECT_GT(near.x, 1.0f);
    EXPECT_NEAR(near.y, 0.0f, 1e-4f);
    // Exactly zero: outside the radius there is no push at all, not merely a small one.
    EXPECT_EQ(w.find("/Far").getComponent<engine::Rigidbody>()->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(w.find("/Far").transform().position(), glm::vec3(0, 0, -12));
}

TEST(Rigidbody, DragSlowsABodyDown) {
    PhysicsScene w = floating();
    auto& body = *w.find("/Crate").getComponent<engine::Rigidbody>();
    body.drag = 2.0f;
    body.setVelocity({10, 0, 0});
    w.step(50);  // one second
    // Drag 2 over one second leaves 10 * e^-2, about 1.35. Damping by 1 - 2 * 0.02 per step gives
    // about 1.30, so the tolerance admits either form.
    EXPECT_NEAR(body.velocity().x, 10.0f * std::exp(-2.0f), 0.2f);
}

TEST(Raycast, HitsTheClosestSolidColliderAndSkipsTriggers) {
    PhysicsScene w([](engine::Scene& s) {
        box(s, "Ground", {0, -0.5f, 0}, {50, 1, 50}, "Terren");
        // This trigger fills y from 3 to 7, right in the ray's way; if it counted, the distance
        // would be 3 instead of 10.
        box(s, "Zone", {0, 5, 0}, {4, 4, 4}, "Zone", true);
        SceneObject& ramp = s.createObject("Ramp");
        ramp.transform().setPosition({20, 0, 0});
        auto& mesh = ramp.addComponent<engine::MeshCollider>();
        mesh.primitive = engine::MeshCollider::Primitive::Box;
        mesh.size = {2, 2, 2};
    });
    const auto hit = w.world().raycast({0, 10, 0}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->object().tag(), "Terren");
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    // The ground has a collider but no Rigidbody, so a hit on it must carry a null body.
    EXPECT_EQ(hit->body, nullptr);
    const auto onMesh = w.world().raycast({20, 10, 0}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(onMesh.has_value());
    // The mesh box is 2 high around y = 0, so its top at 1 is met before the ground beneath it.
    EXPECT_NEAR(onMesh->point.y, 1.0f, 1e-3f);
    EXPECT_FALSE(w.world().raycast({0, 10, 0}, {0, 1, 0}, 100.0f).has_value());
}

TEST(PhysicsTypes, RegistersEveryComponentWithItsFields) {
    engine::TypeRegistry registry;
    engine::registerPhysicsTypes(registry);
    const auto* box = registry.find("BoxCollider");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->findField("size"), nullptr);
    // The size field belongs to the box itself, while isTrigger and center are looked up on the
    // type it derives from.
    ASSERT_NE(box->base, nullptr);
    EXPECT_NE(box->base->findField("isTrigger"), nullptr);
    EXPECT_NE(box->base->findField("center"), nullptr);
    for (const char* name : {"Rigidbody", "SphereCollider", "CapsuleCollider", "MeshCollider"})
        EXPECT_NE(registry.find(name), nullptr) << name;
    EXPECT_NE(registry.find("Rigidbody")->findField("isKinematic"), nullptr);
    EXPECT_NE(registry.find("MeshCollider")->findField("vertices"), nullptr);
}

}  // namespace
