// The contact pass sorts the touching pairs by their two ids packed in one key, in as many radix
// passes as the ids' bits need; heaps of several sizes make the ids need one pass, and two of
// both even and odd widths. Each must come out as every touching manifold point names it, in
// id order, once.
#include "PhysicsFixture.h"

#include "engine/physics/BulletNames.h"
#include "engine/physics/ContactPass.h"
#include "engine/physics/PhysicsEvents.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace physics_test;

namespace {

// A heap of boxes and balls in layers on a floor, packed so most touch their neighbours.
PhysicsScene::Build heapOf(int bodies) {
    return [bodies](engine::Scene& s) {
        box(s, "Floor", {0, -0.5f, 0}, {200, 1, 200});
        constexpr int kRow = 12;
        for (int i = 0; i < bodies; ++i) {
            const int layer = i / (kRow * kRow), cell = i % (kRow * kRow);
            engine::SceneObject& o = s.createObject("Body");
            o.transform().setPosition({0.95f * static_cast<float>(cell % kRow),
                                       0.5f + 0.96f * static_cast<float>(layer),
                                       0.95f * static_cast<float>(cell / kRow)});
            makeBody(o);
            if (i % 2)
                o.addComponent<engine::SphereCollider>().radius = 0.5f;
            else
                o.addComponent<engine::BoxCollider>();
        }
    };
}

using IdPair = std::pair<std::uint64_t, std::uint64_t>;

// Every collider pair with a manifold point within the pass's touching distance, read afresh.
std::set<IdPair> touchingPairs(btCollisionDispatcher& dispatcher) {
    constexpr float kTouch = 0.02f;
    std::set<IdPair> out;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kTouch) continue;
            const auto a = engine::bullet::partOf(m->getBody0(), p.m_index0);
            const auto b = engine::bullet::partOf(m->getBody1(), p.m_index1);
            if (a.collider && b.collider && a.collider != b.collider)
                out.insert({std::min(a.id, b.id), std::max(a.id, b.id)});
        }
    }
    return out;
}

class ContactPassOrder : public testing::TestWithParam<int> {};

TEST_P(ContactPassOrder, EveryTouchingPairOnceInIdOrder) {
    PhysicsScene scene(heapOf(GetParam()));
    scene.step(40);
    auto& dispatcher = *static_cast<btCollisionDispatcher*>(scene.world().dynamicsWorld().getDispatcher());
    const std::set<IdPair> expected = touchingPairs(dispatcher);
    ASSERT_GT(expected.size(), static_cast<std::size_t>(GetParam()) / 2) << "the heap hardly touches";

    engine::ContactPass pass;
    engine::PhysicsEvents events;
    pass.update(dispatcher, scene.world().bodyTable().lastId(), events);
    events.clear();

    std::vector<IdPair> found;
    for (const engine::ContactPass::Pair& p : pass.pairs()) {
        EXPECT_LT(p.idA, p.idB);
        EXPECT_EQ(p.idA, p.a->physicsLink().id());
        EXPECT_EQ(p.idB, p.b->physicsLink().id());
        found.emplace_back(p.idA, p.idB);
    }
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    EXPECT_EQ(std::set<IdPair>(found.begin(), found.end()).size(), found.size()) << "a pair twice";
    EXPECT_EQ(std::vector<IdPair>(expected.begin(), expected.end()), found);
}

// Ids up to about 20 (one pass), 110 (7 bits each: two passes of 7) and 1,500 (two of 11).
INSTANTIATE_TEST_SUITE_P(Physics, ContactPassOrder, testing::Values(16, 100, 1500),
                         [](const testing::TestParamInfo<int>& size) {
                             return std::to_string(size.param) + "Bodies";
                         });

}  // namespace
