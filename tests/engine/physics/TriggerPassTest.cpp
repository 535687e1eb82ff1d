// The trigger pass keeps what it found near each collider between steps and settles most pairs by
// shortcuts; here every step's overlaps are held to the shapes tested afresh, one by one.
#include "PhysicsFixture.h"

#include "engine/math/MathUtil.h"
#include "engine/physics/CapsuleCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

using namespace physics_test;
using engine::SceneObject;

namespace {

// Volumes of every kind over a floor, and bodies of every kind drifting slowly through them,
// turning as they go, so they cross volume sides in every way over the run.
struct Drift : PhysicsScene {
    // With `movers`, a dozen more volumes wander, a few of them each step, one at times far off.
    explicit Drift(bool movers = false)
        : PhysicsScene([movers](engine::Scene& s) {
              for (int i = 0; movers && i < 12; ++i)
                  box(s, "Mover", {-10.0f + 2.0f * static_cast<float>(i), 1.0f, -2.0f}, {1.5f, 2.0f, 1.5f},
                      "", true);
              for (int i = 0; i < 4; ++i)
                  box(s, "Zone", {-9.0f + 6.0f * static_cast<float>(i), 1.5f, 0},
                      {4.0f, 3.0f, 4.0f + static_cast<float>(i)}, "", true);
              box(s, "Turned", {0, 1.5f, 7}, {6, 3, 3}, "", true).transform().setEulerAngles({0, 30, 0});
              SceneObject& ball = s.createObject("Ball");
              ball.transform().setPosition({6, 1.5f, 7});
              auto& sphere = ball.addComponent<engine::SphereCollider>();
              sphere.radius = 2.0f;
              sphere.isTrigger = true;
              for (int i = 0; i < 24; ++i) {
                  SceneObject& o = s.createObject("Body");
                  o.transform().setPosition({-12.0f + 1.1f * static_cast<float>(i),
                                             1.0f + 0.1f * static_cast<float>(i % 3),
                                             -3.0f + 0.5f * static_cast<float>(i % 13)});
                  auto& body = makeBody(o);
                  body.useGravity = false;
                  switch (i % 4) {
                      case 0:
                          o.addComponent<engine::BoxCollider>().size = {0.6f, 0.8f, 1.0f};
                          break;
                      case 1:
                          o.addComponent<engine::SphereCollider>().radius = 0.4f;
                          break;
                      case 2:
                          o.addComponent<engine::CapsuleCollider>().direction =
                              engine::CapsuleCollider::Axis::Z;
                          break;
                      default:
                          for (float x : {-0.4f, 0.4f}) {
                              SceneObject& part = s.createObject("Part", &o);
                              part.transform().setLocalPosition({x, 0, 0});
                              part.addComponent<engine::BoxCollider>().size = glm::vec3(0.5f);
                          }
                  }
              }
          }) {}

    // Slow enough that most steps keep what they found near each body, fast enough to cross.
    void steer(int step) {
        moveMovers(step);
        for (std::size_t i = 0; i < scene().rootCount(); ++i) {
            SceneObject& o = *scene().root(i);
            auto* body = o.getComponent<engine::Rigidbody>();
            if (!body) continue;
            const float a = 0.01f * static_cast<float>(step) + 0.9f * static_cast<float>(i);
            body->setVelocity({2.0f * std::cos(a), 0.3f * std::sin(2.0f * a), 1.5f * std::sin(a)});
            body->setAngularVelocity({0.7f * std::sin(a), 1.1f, 0.4f});
        }
    }

    // Mover i moves in every third step but one, in turns, so some stand while others go.
    void moveMovers(int step) {
        int i = 0;
        for (std::size_t r = 0; r < scene().rootCount(); ++r) {
            SceneObject& o = *scene().root(r);
            if (o.name() != "Mover") continue;
            const float f = static_cast<float>(i);
            if ((step + i) % 3 != 0) {
                const float a = 0.02f * static_cast<float>(step) + f;
                o.transform().setPosition(
                    {-10.0f + 2.0f * f + 3.0f * std::cos(a), 1.0f, -2.0f + 4.0f * std::sin(a)});
            }
            // Far past everything the grid was filed for, and back.
            if (i == 0 && step % 100 == 50) o.transform().setPosition({900.0f, 1.0f, -700.0f});
            ++i;
        }
    }
};

std::vector<engine::Collider*> collidersOf(engine::Scene& s, bool triggers) {
    std::vector<engine::Collider*> out;
    s.forEachObject([&](SceneObject& o) {
        for (engine::Collider* c : o.getComponents<engine::Collider>())
            if (c->isTrigger == triggers) out.push_back(c);
    });
    return out;
}

// Whether the shapes overlap with the volume grown (or shrunk) by `by` on every side.
bool overlapsWithin(engine::OverlapVolume volume, const engine::OverlapVolume& shape, float by) {
    if (volume.kind == engine::OverlapVolume::Kind::Box)
        volume.halfExtents += glm::vec3(by);
    else
        volume.radius += by;
    return volume.overlaps(shape);
}

// Every step's overlaps against the shapes tested one by one; true while none differed.
void expectWhatTheShapesTell(Drift& w) {
    const std::vector<engine::Collider*> volumes = collidersOf(w.scene(), true);
    const std::vector<engine::Collider*> solids = collidersOf(w.scene(), false);
    constexpr float kSurface = 1e-3f;  // the pass tests the Bullet pose, the check the transform
    int inside = 0, changes = 0;
    std::set<std::pair<engine::Collider*, engine::Collider*>> before;
    for (int step = 0; step < 600; ++step) {
        w.steer(step);
        w.step();
        std::set<std::pair<engine::Collider*, engine::Collider*>> found;
        // In the order reports go out, and the next step's are diffed against: by the volume's id,
        // then the other's.
        std::vector<std::pair<std::uint64_t, std::uint64_t>> order;
        for (const engine::PhysicsWorld::Overlap& o : w.world().overlaps()) {
            found.insert({o.volume, o.other});
            order.emplace_back(o.volume->physicsLink().id(), o.other->physicsLink().id());
        }
        EXPECT_TRUE(std::adjacent_find(order.begin(), order.end(),
                                       [](const auto& a, const auto& b) { return !(a < b); }) == order.end())
            << "step " << step << ": overlaps out of order or found twice";
        for (engine::Collider* v : volumes)
            for (engine::Collider* c : solids) {
                const engine::OverlapVolume shape = c->worldVolume();
                const bool reported = found.count({v, c}) > 0;
                if (overlapsWithin(v->worldVolume(), shape, -kSurface)) {
                    EXPECT_TRUE(reported) << "step " << step << ": a collider inside a volume was not found";
                } else if (!overlapsWithin(v->worldVolume(), shape, kSurface)) {
                    EXPECT_FALSE(reported)
                        << "step " << step << ": a collider clear of a volume was found in it";
                }
            }
        inside += static_cast<int>(found.size());
        for (const auto& pair : found) changes += before.count(pair) == 0;
        before = std::move(found);
        if (::testing::Test::HasFailure()) return;
    }
    // The run put colliders in volumes and moved them in and out many times.
    EXPECT_GT(inside, 3000);
    EXPECT_GT(changes, 60);
}

TEST(TriggerPass, EveryStepFindsWhatTheShapesToldOneByOne) {
    Drift w;
    expectWhatTheShapesTell(w);
}

// Volumes that move leave the grid's cells for a list of their own until there are enough of them
// to file the grid again: wherever they stand, they are found there and nowhere else.
TEST(TriggerPass, MovingVolumesAreFoundWhereTheyStand) {
    Drift w(true);
    expectWhatTheShapesTell(w);
}

}  // namespace
