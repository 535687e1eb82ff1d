// Rays among what was gathered in a box give the answer of a ray walking the broadphase: the same
// object, part, point and normal, even where two objects are hit at the same distance.
#include "PhysicsFixture.h"

#include "engine/physics/ClosestRay.h"
#include "engine/physics/MeshCollider.h"

#include <gtest/gtest.h>

#include <vector>

using namespace physics_test;

namespace {

struct Ray {
    btVector3 from, to;
};

// Vertical rays over two ground boxes meeting at x = 0, two slabs in one place, a ramp, a ball and
// falling bodies; and slanted ones through them.
std::vector<Ray> raysOverTheYard() {
    std::vector<Ray> rays;
    for (float x = -6.0f; x <= 6.0f; x += 0.5f)
        for (float z = -3.0f; z <= 3.0f; z += 1.5f) rays.push_back({{x, 6, z}, {x, -2, z}});
    for (float x = -6.0f; x <= 6.0f; x += 1.0f) rays.push_back({{x, 3, -6}, {-x, -1, 6}});
    rays.push_back({{0, 0.5f, -6}, {0, 0.5f, 6}});  // along the seam, just above it
    return rays;
}

TEST(ClosestRay, AmongWhatWasGatheredAnswersAsTheBroadphaseWalk) {
    PhysicsScene p([](engine::Scene& s) {
        box(s, "West", {-5, -0.5f, 0}, {10, 1, 10});
        box(s, "East", {5, -0.5f, 0}, {10, 1, 10});
        // Two slabs in one place, as a kerb laid twice: every ray onto them hits both at once.
        for (const char* name : {"Slab", "SlabAgain"}) box(s, name, {-1.5f, 0.1f, 2.5f}, {3, 0.2f, 1.5f});
        engine::SceneObject& ramp = s.createObject("Ramp");
        ramp.transform().setPosition({3, 0, 1});
        auto& mesh = ramp.addComponent<engine::MeshCollider>();
        mesh.primitive = engine::MeshCollider::Primitive::Ramp;
        mesh.size = {2, 1, 3};
        engine::SceneObject& stone = s.createObject("Stone");
        stone.transform().setPosition({-3, 0.5f, -1});
        stone.addComponent<engine::SphereCollider>().radius = 0.5f;
        for (int i = 0; i < 6; ++i) {
            engine::SceneObject& o = s.createObject("Crate");
            o.transform().setPosition(
                {-4.0f + 1.6f * static_cast<float>(i), 2.0f + 0.3f * static_cast<float>(i), 0.5f});
            makeBody(o);
            o.addComponent<engine::BoxCollider>().size = glm::vec3(0.8f);
        }
    });
    btCollisionWorld& world = p.world().dynamicsWorld();
    std::vector<const btBroadphaseProxy*> gathered;
    int hits = 0;
    // Bodies in flight, landing and at rest: the broadphase's boxes run ahead of them or lag.
    for (int step = 0; step < 60; step += 4) {
        p.step(4);
        for (const Ray& r : raysOverTheYard()) {
            engine::ClosestRay walked(r.from, r.to), among(r.from, r.to);
            const bool hit = walked.cast(world);
            btVector3 lo = r.from, hi = r.from;
            lo.setMin(r.to);
            hi.setMax(r.to);
            engine::ClosestRay::gather(world, lo - btVector3(1, 1, 1), hi + btVector3(1, 1, 1), gathered);
            ASSERT_EQ(among.castAmong(gathered), hit) << "step " << step;
            if (!hit) continue;
            ++hits;
            EXPECT_EQ(among.object(), walked.object()) << "step " << step;
            EXPECT_EQ(among.childIndex(), walked.childIndex());
            EXPECT_EQ(among.fraction(), walked.fraction());
            for (int i = 0; i < 3; ++i) EXPECT_EQ(among.normal()[i], walked.normal()[i]);
        }
    }
    EXPECT_GT(hits, 500);
}

}  // namespace
